#include "run/scheduler.h"

#include <algorithm>

namespace glimdrop {

namespace {
// Frame deltas add up with rounding; a wait of 0.32 s must end on the frame that reaches 0.32.
constexpr double TOLERANCE = 1e-9;
}  // namespace

Scheduler::~Scheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
}

void Scheduler::add(double seconds, uint64_t token, std::coroutine_handle<> handle, std::function<void()> action) {
    entries_.push_back(Entry{now_ + std::max(0.0, seconds), next_order_++, token, handle, std::move(action)});
}

void Scheduler::after(double seconds, uint64_t token, std::function<void()> action) {
    add(seconds, token, {}, std::move(action));
}

void Scheduler::advance(double delta) {
    now_ += std::max(0.0, delta);
    const uint64_t made_before = next_order_;
    for (;;) {
        // The earliest due entry made before this advance began.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->order >= made_before || it->due > now_ + TOLERANCE) continue;
            if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == entries_.end()) return;
        Entry entry = std::move(*next);
        entries_.erase(next);
        if (entry.handle) {
            entry.handle.resume();
        } else if (entry.action) {
            entry.action();
        }
    }
}

void Scheduler::cancel(uint64_t token) {
    // Take the entries out first: destroying a frame runs destructors, which must not see them.
    std::vector<Entry> dropped;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [token](const Entry& entry) { return entry.token != token; });
    dropped.insert(dropped.end(), std::make_move_iterator(keep), std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
    for (Entry& entry : dropped) {
        if (entry.handle) entry.handle.destroy();
    }
}

size_t Scheduler::pending(uint64_t token) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [token](const Entry& entry) { return entry.token == token; }));
}

}  // namespace glimdrop
