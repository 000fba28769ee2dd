#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace glimdrop {

// Whether the store's last write failed (a full disk, a database gone away), told once per
// streak of failures with the reason, and once more when writes succeed again. /health answers
// 503 while the last write failed. Safe to use from every thread.
class StoreHealth {
public:
    using Log = std::function<void(const std::string& line)>;

    // `log` takes one line at a time (standard error by default).
    explicit StoreHealth(Log log = {});

    void write_failed(const std::string& reason);
    void write_succeeded();
    bool failing() const;

private:
    Log log_;
    mutable std::mutex mutex_;
    bool failing_ = false;
    uint64_t failures_ = 0;
};

}  // namespace glimdrop
