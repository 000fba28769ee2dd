/*
 * A background thread deletes scores past their keep time, in one pass at start and one a day
 * after. It alternates between a pass and a long wait. stop(), which the destructor also calls,
 * sets a flag that ends either kind of wait and then joins, so the thread never outlives the
 * members it uses.
 */
#include "retention.h"

#include <iostream>

namespace glimdrop {

Retention::Retention(StoreJobs& jobs, int64_t keep_days, std::function<int64_t()> today)
    : jobs_(jobs), keep_days_(keep_days), today_(std::move(today)) {}

Retention::~Retention() { stop(); }

void Retention::start() {
    // With 0 days to keep no thread starts, and a second call while one is held does nothing.
    if (keep_days_ > 0 && !thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void Retention::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a waiter cannot miss the wake-up between testing the flag and
        // falling asleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

int64_t Retention::prune(StoreJobs& jobs, int64_t before_day, int64_t batch, const std::function<bool()>& pause) {
    int64_t removed = 0;
    for (;;) {
        // The connection is taken for one batch at a time: a player asking to be forgotten
        // waits one batch at most.
        const std::optional<int64_t> n = jobs.with([&](StoreAdmin& admin) { return admin.prune_batch(before_day, batch); });
        if (!n) return -1;
        removed += *n;
        // Only an empty batch ends the pass; a short one is followed by another try.
        if (*n == 0 || !pause()) return removed;
    }
}

std::chrono::system_clock::time_point Retention::next_pass(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto day = floor<days>(now);
    auto at = day + hours(QUIET_HOUR_UTC);
    // At 03:00 the pass is due at 04:00 today; at exactly 04:00 it is due tomorrow, never at once.
    if (at <= now) at += days(1);
    return at;
}

void Retention::run() {
    // A pause between batches that ends at once when the server stops: false then.
    auto pause = [this] {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, PAUSE, [this] { return stopping_; });
    };
    for (;;) {
        // On day 20000 with 400 days kept this is 19600, and day 19600 itself stays.
        const int64_t before = today_() - keep_days_;
        const int64_t removed = prune(jobs_, before, BATCH, pause);
        if (removed < 0) {
            std::cerr << "glimdrop-leaderboard: could not prune old days: the store said: "
                      << jobs_.with([](StoreAdmin& admin) { return admin.error(); }) << std::endl;
        } else {
            std::cerr << "glimdrop-leaderboard pruned " << removed << (removed == 1 ? " score" : " scores")
                      << " of the days before day " << before << " (keeping " << keep_days_ << " days)" << std::endl;
        }
        std::unique_lock lock(mutex_);
        if (wake_.wait_until(lock, next_pass(std::chrono::system_clock::now()), [this] { return stopping_; })) return;
    }
}

}  // namespace glimdrop
