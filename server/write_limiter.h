#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace glimdrop {

class StorePool;

// At most N writes a minute from one client (an address, an IPv6 /64: client_key): a bucket of
// N tokens per client that fills again at N a minute. Zero turns the limit off. Safe to use from
// every thread. The buckets are kept in memory, or by a store that several server processes
// share (PostgreSQL), so that a client gets N a minute from all of them together.
class WriteLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit WriteLimiter(int64_t per_minute) : per_minute_(per_minute) {}

    // Keeps the buckets in the pool's store when it can (see Store::take_write_token).
    void share_through(StorePool& stores) { shared_ = &stores; }

    // True when a write from `address` at `now` is within the limit (and counts it).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    bool allow_in_memory(const std::string& key, Clock::time_point now);

    int64_t per_minute_;
    StorePool* shared_ = nullptr;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point last_sweep_{};
};

}  // namespace glimdrop
