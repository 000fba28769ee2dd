#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board_cache.h"
#include "metrics.h"
#include "store_pool.h"
#include "write_limiter.h"

namespace glimdrop {

class StoreJobs;

// What the HTTP front hands over: one whole request, already read.
struct ApiRequest {
    std::string method;
    std::string target;
    std::string body;
    std::string client;  // the client's address, for the write limit
};

struct ApiResponse {
    unsigned status = 200;
    std::string body;   // always a JSON object
    std::string allow;  // the methods of the path, for a 405
};

// The leaderboard's protocol under the base path: boards, scores, names and the health check.
// Every refusal is a 4xx with a JSON `error` sentence and changes nothing.
class RequestHandler {
public:
    static constexpr int64_t BOARD_SIZE = 100;

    // `today` gives the server's own UTC day number.
    RequestHandler(std::string base_path, StorePool& stores, WriteLimiter& limiter, BoardCache& cache,
                   std::function<int64_t()> today);

    ApiResponse handle(const ApiRequest& request);

    // The connection that forgets players (POST /forget); without one that path answers 503.
    void set_jobs(StoreJobs* jobs) { jobs_ = jobs; }
    // Where the scores' outcomes and the store's failures are counted; none by default.
    void set_metrics(Metrics* metrics) { metrics_ = metrics; }

    // The answer when it needs no store at all (a board read that is in the cache), so the
    // connection's own thread can give it without a trip to the store threads.
    std::optional<ApiResponse> answer_at_once(const ApiRequest& request);

    static int64_t utc_day_now();

private:
    ApiResponse board(const std::string& method, const std::string& board, int64_t day, const ApiRequest& request);
    ApiResponse profile(const ApiRequest& request);
    ApiResponse forget(const ApiRequest& request);
    // Counts the refusal of a posted score and hands the answer back.
    ApiResponse refused(Metrics::Refusal why, ApiResponse answer);
    ApiResponse store_down();
    ApiResponse write_limited(const char* sentence);
    ApiResponse health(const std::string& method);

    std::string base_path_;
    StorePool& stores_;
    WriteLimiter& limiter_;
    BoardCache& cache_;
    std::function<int64_t()> today_;
    StoreJobs* jobs_ = nullptr;
    Metrics* metrics_ = nullptr;
};

ApiResponse error_response(unsigned status, const std::string& sentence);

}  // namespace glimdrop
