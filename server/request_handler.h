#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board_cache.h"
#include "metrics.h"
#include "network/leaderboard_protocol.h"
#include "replay_verifier.h"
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
    int retry_after = 0;  // seconds, for a 503 that the client may try again after; 0: none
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

    // --- Scores and their run logs (request_handler.cpp, score_checks) --------------------
    // A body may be this long when it carries a run log, and only this long otherwise.
    static constexpr size_t MAX_BODY_WITH_LOG = 256 * 1024;
    static constexpr size_t MAX_BODY = 4096;

    // `yes`: a score without its run log is refused; `no`: it is taken, and shown unverified.
    void set_require_replay(bool require) { require_replay_ = require; }

    // Whether the request only reads a board or a run log: such a request is served on the
    // threads and store connections kept for reads, never behind the writes.
    bool is_read(const std::string& method, const std::string& target) const;

    // Whether the request is a score's POST to a board: such a request is checked on a
    // verifier thread (check_score) before it is written on a store thread (store_score).
    bool is_score_post(const std::string& method, const std::string& target) const;

    // Every check of a score, its run's replay included (with `verifier`, or refused when there
    // is none and the score has a log): the refusal, or the record to write.
    struct CheckedScore {
        std::optional<ApiResponse> refusal;
        ScoreRecord record;
    };
    CheckedScore check_score(const ApiRequest& request, ReplayVerifier* verifier);
    ApiResponse store_score(const ScoreRecord& record);

private:
    ApiResponse board(const std::string& method, Board board, int64_t day, const ApiRequest& request);
    ApiResponse profile(const ApiRequest& request);
    ApiResponse forget(const ApiRequest& request);
    ApiResponse replay(const std::string& method, const std::string& path);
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
    bool require_replay_ = true;
};

ApiResponse error_response(unsigned status, const std::string& sentence);

}  // namespace glimdrop
