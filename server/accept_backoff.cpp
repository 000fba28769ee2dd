/*
 * Counts failed and refused connections in a row, logging the first of each streak and, once a
 * connection is accepted, the streak's total.
 */
#include "accept_backoff.h"

#include <algorithm>

namespace glimdrop {

AcceptBackoff::AcceptBackoff(Log log) : log_(std::move(log)) {}

std::chrono::milliseconds AcceptBackoff::failed(const std::string& reason) {
    if (failures_++ == 0) {
        log_("cannot accept connections: " + reason + "; trying again after pauses of up to 1 s");
    }
    // The seventh failure in a row gives 10 ms * 64 = 640 ms, the eighth 1280 ms, cut to 1000.
    // Capping the doublings keeps the shift in range however long the streak.
    const uint64_t doublings = std::min<uint64_t>(failures_ - 1, 10);
    return std::min(LONGEST_PAUSE, FIRST_PAUSE * (int64_t{1} << doublings));
}

void AcceptBackoff::over_limit(int64_t limit) {
    if (refused_++ == 0) {
        log_(std::to_string(limit) + " connections open (--max-connections): closing new ones until some end");
    }
}

void AcceptBackoff::accepted() {
    if (failures_ > 0) log_("accepting connections again, after " + std::to_string(failures_) + " failed tries");
    if (refused_ > 0) log_("below --max-connections again, after closing " + std::to_string(refused_) + " at once");
    failures_ = 0;
    refused_ = 0;
}

}  // namespace glimdrop
