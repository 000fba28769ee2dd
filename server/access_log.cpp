/*
 * Turns each request into one text line and batches the lines in memory. Callers append to a
 * shared buffer under one lock; a background thread, a caller that fills the buffer, or the
 * destructor swaps it out and writes it to the descriptor under a second lock. When logging is
 * disabled no thread starts and nothing is gathered.
 */
#include "access_log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace glimdrop {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so a byte above 0x7f prints as exactly two hex digits and fits hex[5] with its
    // terminator. The backslash is escaped too, so a literal \x0a in a request cannot pass for an
    // escaped newline.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string AccessLog::line(const std::string& address, const std::string& method, const std::string& target,
                            unsigned version, unsigned status, uint64_t bytes, std::time_t when) {
    // The stamp changes once a second: each thread keeps the last one it wrote.
    thread_local std::time_t stamped = -1;
    thread_local char stamp[40];
    if (when != stamped) {
        std::tm utc{};
        gmtime_r(&when, &utc);
        std::strftime(stamp, sizeof stamp, "%d/%b/%Y:%H:%M:%S +0000", &utc);
        stamped = when;
    }
    char proto[32];
    // The version is ten times the major number plus the minor: 11 prints as HTTP/1.1.
    std::snprintf(proto, sizeof proto, "HTTP/%u.%u", version / 10, version % 10);
    // A request whose line could not be read is written "-", as the format has it.
    const std::string request = method.empty() ? "-" : escaped(method) + " " + escaped(target) + " " + proto;
    return escaped(address) + " - - [" + stamp + "] \"" + request + "\" " + std::to_string(status) + " " +
           std::to_string(bytes) + "\n";
}

AccessLog::AccessLog(bool enabled, int fd) : enabled_(enabled), fd_(fd) {
    if (enabled_) thread_ = std::thread([this] { flusher(); });
}

AccessLog::~AccessLog() {
    {
        // Set under the lock, so the flusher cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    flush();
}

void AccessLog::write(const std::string& address, const std::string& method, const std::string& target,
                      unsigned version, unsigned status, uint64_t bytes) {
    if (!enabled_) return;
    const std::string text = line(address, method, target, version, status, bytes, std::time(nullptr));
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        buffer_ += text;
        full = buffer_.size() >= FLUSH_BYTES;
    }
    // Called with mutex_ released, because flush() locks it again.
    if (full) flush();
}

void AccessLog::flush() {
    // Taken before mutex_ and held through the write, so batches reach the descriptor in the order
    // they were swapped out.
    std::lock_guard order(out_);
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text.swap(buffer_);
    }
    // Whole lines in one write, so lines never interleave with anything else written there.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

void AccessLog::flusher() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
        lock.unlock();
        flush();
        lock.lock();
    }
}

}  // namespace glimdrop
