#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace glimdrop {

// At most N writes a minute from one client address: a bucket of N tokens per address that fills
// again at N a minute. Zero turns the limit off. Safe to use from every thread.
class WriteLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit WriteLimiter(int64_t per_minute) : per_minute_(per_minute) {}

    // True when a write from `address` at `now` is within the limit (and counts it).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    int64_t per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point last_sweep_{};
};

}  // namespace glimdrop
