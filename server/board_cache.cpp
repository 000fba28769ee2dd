/*
 * Keeps board answers in a map under one mutex, each with the time it was stored, and uses a
 * counter of writes to refuse answers that a write has overtaken.
 */
#include "board_cache.h"

namespace glimdrop {

namespace {

// Old days are read now and then; the cache holds at most this many boards.
constexpr size_t MAX_BOARDS = 256;

}  // namespace

uint64_t BoardCache::stamp() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::optional<std::string> BoardCache::get(Board board, int64_t day, Clock::time_point now) {
    if (max_age_.count() <= 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto it = entries_.find({board, day});
    if (it == entries_.end() || now - it->second.stored >= max_age_) return std::nullopt;
    return it->second.body;
}

void BoardCache::put(Board board, int64_t day, std::string body, uint64_t stamp, Clock::time_point now) {
    if (max_age_.count() <= 0) return;
    std::lock_guard lock(mutex_);
    // One counter serves all boards, so a write to any of them since stamp() was taken drops this
    // body: with stamp 4 and writes_ at 5 it is not kept.
    if (stamp != writes_) return;
    if (entries_.size() >= MAX_BOARDS) entries_.clear();
    entries_[{board, day}] = Entry{std::move(body), now};
}

void BoardCache::changed(Board board, int64_t day) {
    std::lock_guard lock(mutex_);
    ++writes_;
    entries_.erase({board, day});
}

void BoardCache::changed_all() {
    std::lock_guard lock(mutex_);
    ++writes_;
    entries_.clear();
}

}  // namespace glimdrop
