#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glimdrop {

// The server's counters, as an operator watches them: requests by route and status, the time
// each route takes, what became of the scores posted, the store's failures, the write limit's
// refusals and the open connections. Written from every thread without a lock; `text()` gives
// them in the Prometheus text format (version 0.0.4).
class Metrics {
public:
    enum class Route { board, score, profile, forget, health, other };
    static constexpr size_t ROUTES = 6;

    // Why a posted score was not taken: its body, its run, its day or its name was refused, the
    // write limit turned it away, or the store failed.
    enum class Refusal { body, run, day, name, write_limit, store, replay };
    static constexpr size_t REFUSALS = 7;

    explicit Metrics(std::string base_path) : base_path_(std::move(base_path)) {}

    // The route of a request line, as the protocol reads it below the base path.
    Route route_of(std::string_view method, std::string_view target) const;

    // One answered request: its route, status and the seconds from its last byte read to its
    // answer handed to the connection.
    void observe(std::string_view method, std::string_view target, unsigned status, double seconds);

    void score_taken(bool best) { (best ? scores_best_ : scores_not_best_).fetch_add(1, std::memory_order_relaxed); }
    void score_refused(Refusal why);
    void store_error() { store_errors_.fetch_add(1, std::memory_order_relaxed); }
    void write_limited() { write_limited_.fetch_add(1, std::memory_order_relaxed); }
    // A score's run log replayed, whether it proved the score or not.
    void replay_checked(bool proved) { (proved ? replays_proved_ : replays_refused_).fetch_add(1, std::memory_order_relaxed); }

    // How many connections are open, asked when the text is made.
    std::function<size_t()> open_connections;

    std::string text() const;

    // The upper bounds of the latency histogram's buckets, in seconds (+Inf follows).
    static constexpr std::array<double, 14> BUCKETS = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,    0.25,  0.5,    1.0,   2.5,  5.0,   10.0};

private:
    static constexpr unsigned LOWEST_STATUS = 100, STATUSES = 500;
    using Counter = std::atomic<uint64_t>;

    struct RouteCounters {
        std::array<Counter, STATUSES> by_status{};
        std::array<Counter, BUCKETS.size()> buckets{};  // not cumulative: each its own range
        Counter count{0};
        Counter nanoseconds{0};
    };

    std::string base_path_;
    std::array<RouteCounters, ROUTES> routes_{};
    std::array<Counter, REFUSALS> refused_{};
    Counter scores_best_{0}, scores_not_best_{0}, store_errors_{0}, write_limited_{0};
    Counter replays_proved_{0}, replays_refused_{0};
};

}  // namespace glimdrop
