#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "store_jobs.h"

namespace glimdrop {

// Keeps the store to the boards of the last `keep_days` days: at start-up, then each day at a
// quiet hour (04:00 UTC), the scores of older days go, a small batch per transaction with a
// pause between batches, so the writes of players never wait long behind it. On a thread of
// its own; each pass says on standard error what it removed.
class Retention {
public:
    static constexpr int64_t BATCH = 500;
    static constexpr auto PAUSE = std::chrono::milliseconds(20);
    static constexpr int QUIET_HOUR_UTC = 4;

    Retention(StoreJobs& jobs, int64_t keep_days, std::function<int64_t()> today);
    ~Retention();
    Retention(const Retention&) = delete;
    Retention& operator=(const Retention&) = delete;

    void start();
    void stop();

    // One pass: removes every score of days before `before_day`, batch by batch, until none is
    // left or `pause` (between batches) answers false. The number removed; -1 when the store
    // failed.
    static int64_t prune(StoreJobs& jobs, int64_t before_day, int64_t batch, const std::function<bool()>& pause);

    // When the next daily pass is due after `now`.
    static std::chrono::system_clock::time_point next_pass(std::chrono::system_clock::time_point now);

private:
    void run();

    StoreJobs& jobs_;
    int64_t keep_days_;
    std::function<int64_t()> today_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace glimdrop
