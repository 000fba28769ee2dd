#pragma once

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

namespace glimdrop {

// One line per request on standard output, in the common log format:
//   127.0.0.1 - - [30/Dec/2026:08:35:00 +0000] "POST /glimdrop-leaderboard/daily/20817 HTTP/1.1" 200 17
// Bodies (where the player's id travels) are never logged; bytes outside printable ASCII in the
// request line are written as \xNN so no request can forge a line.
class AccessLog {
public:
    explicit AccessLog(bool enabled) : enabled_(enabled) {}

    void write(const std::string& address, const std::string& method, const std::string& target, unsigned version,
               unsigned status, uint64_t bytes);

    static std::string line(const std::string& address, const std::string& method, const std::string& target,
                            unsigned version, unsigned status, uint64_t bytes, std::time_t when);

private:
    bool enabled_;
    std::mutex mutex_;
};

}  // namespace glimdrop
