#pragma once

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace glimdrop {

// One line per request on standard output, in the common log format:
//   127.0.0.1 - - [30/Dec/2026:08:35:00 +0000] "POST /glimdrop-leaderboard/daily/20817 HTTP/1.1" 200 17
// Bodies (where the player's id travels) are never logged; bytes outside printable ASCII in the
// request line are written as \xNN so no request can forge a line.
// Lines gather in memory and go out in one write at least once a second (sooner past 64 KiB),
// and all of them when the log is destroyed: the server does that on its way out after SIGTERM,
// so a clean stop loses no line. A crash loses at most the last second's.
class AccessLog {
public:
    static constexpr size_t FLUSH_BYTES = 64 * 1024;

    explicit AccessLog(bool enabled, int fd = STDOUT_FILENO);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void write(const std::string& address, const std::string& method, const std::string& target, unsigned version,
               unsigned status, uint64_t bytes);

    // Writes out every line gathered so far.
    void flush();

    static std::string line(const std::string& address, const std::string& method, const std::string& target,
                            unsigned version, unsigned status, uint64_t bytes, std::time_t when);

private:
    void flusher();

    bool enabled_;
    int fd_;
    // `out_` keeps the writes to the descriptor in order; `mutex_` guards only the buffer, so a
    // request never waits on the descriptor.
    std::mutex out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string buffer_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace glimdrop
