#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "network/board.h"

namespace glimdrop {

// The answers to board reads, kept for a moment: a board is read far more often than it changes.
// A write through this process drops what it may have changed at once (a score its board, a new
// name every board); writes through other processes sharing the store show within `max_age`.
// Safe to use from every thread.
class BoardCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit BoardCache(std::chrono::milliseconds max_age) : max_age_(max_age) {}

    // The stamp to hand back to `put`: an answer read before a later write is not kept.
    uint64_t stamp() const;
    std::optional<std::string> get(Board board, int64_t day, Clock::time_point now = Clock::now());
    void put(Board board, int64_t day, std::string body, uint64_t stamp,
             Clock::time_point now = Clock::now());

    void changed(Board board, int64_t day);
    void changed_all();

private:
    struct Entry {
        std::string body;
        Clock::time_point stored;
    };

    std::chrono::milliseconds max_age_;
    mutable std::mutex mutex_;
    uint64_t writes_ = 0;
    std::map<std::pair<Board, int64_t>, Entry> entries_;
};

}  // namespace glimdrop
