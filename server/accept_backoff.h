#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace glimdrop {

// What the accept loop does when it cannot take a connection. Out of file descriptors (or
// memory), accepting again at once would spin a core and serve no one: it waits instead, twice
// as long after each failure in a row up to a second. Past --max-connections a new connection is
// closed at once. Each streak is logged once when it starts and once when it ends.
class AcceptBackoff {
public:
    using Log = std::function<void(const std::string& line)>;
    static constexpr std::chrono::milliseconds FIRST_PAUSE{10};
    static constexpr std::chrono::milliseconds LONGEST_PAUSE{1000};

    explicit AcceptBackoff(Log log);

    // Accepting failed with `reason`: how long to wait before the next try.
    std::chrono::milliseconds failed(const std::string& reason);
    // A connection came in while `limit` were open already: it is closed.
    void over_limit(int64_t limit);
    // A connection was taken.
    void accepted();

private:
    Log log_;
    uint64_t failures_ = 0;
    uint64_t refused_ = 0;
};

}  // namespace glimdrop
