/*
 * Keeps a flag and a count under one mutex, so that only a change of the flag logs a line while
 * further failures just add to the count.
 */
#include "store_health.h"

#include <iostream>

namespace glimdrop {

StoreHealth::StoreHealth(Log log) : log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::cerr << "glimdrop-leaderboard: " << line << std::endl; };
}

void StoreHealth::write_failed(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++failures_;
    if (failing_) return;
    failing_ = true;
    log_("writes to the store fail: " + (reason.empty() ? std::string("no reason given") : reason) +
         " (/health answers 503 until a write succeeds)");
}

void StoreHealth::write_succeeded() {
    std::lock_guard lock(mutex_);
    if (!failing_) return;
    // Logged before the reset, while the count still stands: three failures, then a success, give
    // "after 3 failed".
    log_("writes to the store succeed again, after " + std::to_string(failures_) + " failed");
    failing_ = false;
    failures_ = 0;
}

bool StoreHealth::failing() const {
    std::lock_guard lock(mutex_);
    return failing_;
}

}  // namespace glimdrop
