/*
 * Sorts answered requests into routes, adds them to atomic counters without a lock, and on demand
 * writes the totals as Prometheus text. Counts go in through observe() and score_refused(); text()
 * reads them one by one, so a request finishing meanwhile may show in one family and not yet in
 * another.
 */
#include "metrics.h"

#include <cstdio>

#include "network/leaderboard_protocol.h"

namespace glimdrop {

namespace {

// Indexed by Route: a value added or moved there needs its name moved here, or counts change
// label.
const char* const ROUTE_NAMES[Metrics::ROUTES] = {"board", "score", "profile", "forget", "health", "other"};
const char* const REFUSAL_NAMES[Metrics::REFUSALS] = {"body", "run", "day", "name", "write_limit", "store", "replay"};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void header(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

// The query is cut off first. With base path "/api", "/api/health?x=1" is matched as "/health"; a
// bare "/health" counts too.
Metrics::Route Metrics::route_of(std::string_view method, std::string_view target) const {
    std::string_view path = target.substr(0, target.find('?'));
    if (path == "/health") return Route::health;
    // The size test comes first so that the index stays inside the path; the slash test keeps
    // "/apix" from matching "/api".
    if (path.size() <= base_path_.size() || path.substr(0, base_path_.size()) != base_path_ ||
        path[base_path_.size()] != '/') {
        return Route::other;
    }
    path.remove_prefix(base_path_.size());
    if (path == "/health") return Route::health;
    if (path == LeaderboardProtocol::PROFILE_PATH) return Route::profile;
    if (path == LeaderboardProtocol::FORGET_PATH) return Route::forget;
    // The method tells the two board routes apart; with another one the path counts as other.
    if (LeaderboardProtocol::read_board_path(path)) {
        if (method == "GET") return Route::board;
        if (method == "POST") return Route::score;
    }
    return Route::other;
}

void Metrics::observe(std::string_view method, std::string_view target, unsigned status, double seconds) {
    RouteCounters& r = routes_[static_cast<size_t>(route_of(method, target))];
    // Statuses 100 to 599 have a slot (404 at index 304); others still count in the durations
    // below.
    if (status >= LOWEST_STATUS && status < LOWEST_STATUS + STATUSES) {
        r.by_status[status - LOWEST_STATUS].fetch_add(1, std::memory_order_relaxed);
    }
    // Upper bounds are inclusive: 0.003 s passes 0.0005, 0.001 and 0.0025 and stops at index 3
    // (0.005), where exactly 0.005 s lands too. 12 s runs off the end and is held by count alone.
    size_t bucket = 0;
    while (bucket < BUCKETS.size() && seconds > BUCKETS[bucket]) ++bucket;
    if (bucket < BUCKETS.size()) r.buckets[bucket].fetch_add(1, std::memory_order_relaxed);
    r.count.fetch_add(1, std::memory_order_relaxed);
    // Whole nanoseconds let the sum be an integer atomic. A negative double has no defined
    // conversion to uint64_t, so it adds 0.
    r.nanoseconds.fetch_add(static_cast<uint64_t>(seconds > 0 ? seconds * 1e9 : 0), std::memory_order_relaxed);
}

// Store and write_limit refusals raise their general counters as well, so a caller reporting one
// here must not also call store_error() or write_limited().
void Metrics::score_refused(Refusal why) {
    refused_[static_cast<size_t>(why)].fetch_add(1, std::memory_order_relaxed);
    if (why == Refusal::store) store_error();
    if (why == Refusal::write_limit) write_limited();
}

std::string Metrics::text() const {
    std::string out;
    out.reserve(8192);
    auto load = [](const Counter& c) { return c.load(std::memory_order_relaxed); };

    header(out, "glimdrop_requests_total", "counter", "Requests answered, by route and status.");
    for (size_t i = 0; i < ROUTES; ++i) {
        for (unsigned s = 0; s < STATUSES; ++s) {
            const uint64_t n = load(routes_[i].by_status[s]);
            // Leaves out statuses not seen yet; otherwise this family alone would take 6 x 500 =
            // 3000 lines.
            if (n == 0) continue;
            out += std::string("glimdrop_requests_total{route=\"") + ROUTE_NAMES[i] + "\",status=\"" +
                   std::to_string(s + LOWEST_STATUS) + "\"} " + std::to_string(n) + "\n";
        }
    }

    header(out, "glimdrop_request_duration_seconds", "histogram",
           "Seconds from a request read to its answer, by route.");
    for (size_t i = 0; i < ROUTES; ++i) {
        const std::string route = std::string("route=\"") + ROUTE_NAMES[i] + "\"";
        // Each bucket written includes the shorter ones: stored counts 2, 0, 1 come out as 2, 2,
        // 3.
        uint64_t cumulative = 0;
        for (size_t b = 0; b < BUCKETS.size(); ++b) {
            cumulative += load(routes_[i].buckets[b]);
            out += "glimdrop_request_duration_seconds_bucket{" + route + ",le=\"" + number(BUCKETS[b]) + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        // Read once, so that the +Inf bucket and _count agree even while requests are being
        // counted.
        const uint64_t count = load(routes_[i].count);
        out += "glimdrop_request_duration_seconds_bucket{" + route + ",le=\"+Inf\"} " + std::to_string(count) + "\n";
        out += "glimdrop_request_duration_seconds_sum{" + route + "} " +
               number(static_cast<double>(load(routes_[i].nanoseconds)) / 1e9) + "\n";
        out += "glimdrop_request_duration_seconds_count{" + route + "} " + std::to_string(count) + "\n";
    }

    header(out, "glimdrop_scores_total", "counter",
           "Scores stored, by whether each became the player's best of its board and day.");
    out += "glimdrop_scores_total{outcome=\"best\"} " + std::to_string(load(scores_best_)) + "\n";
    out += "glimdrop_scores_total{outcome=\"not_best\"} " + std::to_string(load(scores_not_best_)) + "\n";

    header(out, "glimdrop_scores_refused_total", "counter", "Scores posted and not stored, by reason.");
    for (size_t i = 0; i < REFUSALS; ++i) {
        out += std::string("glimdrop_scores_refused_total{reason=\"") + REFUSAL_NAMES[i] + "\"} " +
               std::to_string(load(refused_[i])) + "\n";
    }

    header(out, "glimdrop_replays_checked_total", "counter",
           "Run logs replayed to check their scores, by whether the replay proved the score.");
    out += "glimdrop_replays_checked_total{outcome=\"proved\"} " + std::to_string(load(replays_proved_)) + "\n";
    out += "glimdrop_replays_checked_total{outcome=\"refused\"} " + std::to_string(load(replays_refused_)) + "\n";

    header(out, "glimdrop_store_errors_total", "counter", "Requests the store failed.");
    out += "glimdrop_store_errors_total " + std::to_string(load(store_errors_)) + "\n";

    header(out, "glimdrop_write_limit_refusals_total", "counter",
           "Writes (scores, names, forgetting) refused by the write limit.");
    out += "glimdrop_write_limit_refusals_total " + std::to_string(load(write_limited_)) + "\n";

    header(out, "glimdrop_open_connections", "gauge", "Client connections open now.");
    // Calling an empty std::function throws, so 0 stands in until one is set.
    out += "glimdrop_open_connections " + std::to_string(open_connections ? open_connections() : 0) + "\n";
    return out;
}

}  // namespace glimdrop
