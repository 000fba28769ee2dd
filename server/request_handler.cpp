/*
 * Answers the leaderboard's HTTP requests: handle() picks a route by path and method, and each
 * route checks its input before it borrows a store. A score takes two steps, check_score() and
 * then store_score(), so that a caller with a ReplayVerifier can run the first itself; board()
 * runs both without one. Board reads go through the cache, and writes that change a board or a
 * name must tell the cache afterwards. Store writes also report success or failure to the pool's
 * health, which the health route reads.
 */
#include "request_handler.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "network/base64.h"
#include "network/leaderboard_protocol.h"
#include "payload_check.h"
#include "player_key.h"
#include "player_name.h"
#include "store_jobs.h"

namespace glimdrop {

namespace {

const char* const BAD_SCORE =
    "A score needs a player_id of 16 lower-case hexadecimal digits, a name, and whole numbers for score, words and "
    "duration.";
const char* const BAD_DAILY_SCORE =
    "A daily score needs a player_id of 16 lower-case hexadecimal digits, a name, whole numbers for score, words and "
    "duration, and featured_found as true or false.";
const char* const BAD_NAME_SAVE = "A name save needs a player_id of 16 lower-case hexadecimal digits and a name.";
const char* const BAD_FORGET = "A request to be forgotten needs a player_id of 16 lower-case hexadecimal digits.";
// Clients get this one sentence for a failing store; the store's own error text goes to the pool's
// health instead.
const char* const STORE_DOWN = "The leaderboard is unavailable just now. Please try again later.";

ApiResponse ok(std::string body) {
    ApiResponse r;
    r.body = std::move(body);
    return r;
}

// A 405 answer has to name the methods that are allowed, so the list goes along in allow.
ApiResponse wrong_method(const char* allow) {
    ApiResponse r = error_response(405, "That method is not allowed here.");
    r.allow = allow;
    return r;
}

}  // namespace

ApiResponse error_response(unsigned status, const std::string& sentence) {
    ApiResponse r = ok(LeaderboardProtocol::error_answer(sentence));
    r.status = status;
    return r;
}

// The day comes from a function asked at each request, so a server that runs past midnight moves
// on to the new day.
RequestHandler::RequestHandler(std::string base_path, StorePool& stores, WriteLimiter& limiter, BoardCache& cache,
                               std::function<int64_t()> today)
    : base_path_(std::move(base_path)), stores_(stores), limiter_(limiter), cache_(cache), today_(std::move(today)) {}

// Whole days since 1970 in UTC: 1728043200 seconds / 86400 gives day 20000.
int64_t RequestHandler::utc_day_now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count() / 86400;
}

ApiResponse RequestHandler::handle(const ApiRequest& request) {
    // Without a '?', find() gives npos and substr() keeps the whole target.
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/health") return health(request.method);
    // The slash belongs to the test: with a base of "/api", "/apix" must not match. After the
    // erase below, the path still begins with its slash.
    if (path.rfind(base_path_ + "/", 0) != 0) return error_response(404, "There is nothing here.");
    path.erase(0, base_path_.size());

    if (path == "/health") return health(request.method);
    if (path == "/profile") {
        if (request.method != "POST") return wrong_method("POST");
        return profile(request);
    }
    // Cuts seven of the eight characters of "/replay/", so the rest keeps the leading slash that
    // read_board_path() is given on the other routes too.
    if (path.rfind("/replay/", 0) == 0) return replay(request.method, path.substr(7));
    if (path == LeaderboardProtocol::FORGET_PATH) {
        if (request.method != "POST") return wrong_method("POST");
        return forget(request);
    }
    if (const auto board_path = LeaderboardProtocol::read_board_path(path)) {
        if (request.method != "GET" && request.method != "POST") return wrong_method("GET, POST");
        return board(request.method, board_path->board, board_path->day, request);
    }
    return error_response(404, "There is nothing here.");
}

// Answers a board read from the cache alone, without borrowing a store. An empty result is no
// refusal: it means that the request has to take the full way through handle().
std::optional<ApiResponse> RequestHandler::answer_at_once(const ApiRequest& request) {
    if (request.method != "GET" || request.target.size() <= base_path_.size() ||
        request.target.compare(0, base_path_.size(), base_path_) != 0) {
        return std::nullopt;
    }
    const auto board_path =
        LeaderboardProtocol::read_board_path(std::string_view(request.target).substr(base_path_.size()));
    // The same limit as in board(), which gives the refusal its sentence.
    if (!board_path || board_path->day > today_() + 1) return std::nullopt;
    std::optional<std::string> cached = cache_.get(board_path->board, board_path->day);
    if (!cached) return std::nullopt;
    return ok(std::move(*cached));
}

ApiResponse RequestHandler::health(const std::string& method) {
    if (method != "GET") return wrong_method("GET");
    auto store = stores_.borrow();
    // This check runs on every health request; the write below is tried only while a failed write
    // is on record, so a sound store is not written to for each probe.
    if (!store->healthy()) return store_down();
    // After a failed write, healthy only once a write goes through again.
    if (stores_.health().failing()) {
        if (!store->writable()) {
            // The error is read while the store is still borrowed, as it belongs to that
            // connection's last call.
            stores_.health().write_failed(store->last_error());
            return store_down();
        }
        stores_.health().write_succeeded();
    }
    return ok(R"({"status":"ok"})");
}

ApiResponse RequestHandler::board(const std::string& method, Board kind, int64_t day,
                                  const ApiRequest& request) {
    const int64_t today = today_();
    if (method == "GET") {
        // Any past day may be read, and tomorrow (already today somewhere).
        if (day > today + 1) return error_response(400, "That day's board has not opened yet.");
        if (std::optional<std::string> cached = cache_.get(kind, day)) return ok(std::move(*cached));
        // The stamp is taken before the store is read. Taken afterwards, it could not show that a
        // score came in during the read, and the older answer would be cached as current.
        const uint64_t stamp = cache_.stamp();
        std::optional<std::vector<BoardEntry>> entries;
        {
            // The inner block ends the loan before the answer is built, so the reader is free for
            // other requests sooner.
            auto store = stores_.borrow_reader();
            entries = store->board(kind, day, BOARD_SIZE);
        }
        // No value means the store failed. A board without scores is a value with no entries, and
        // is answered and cached like any other.
        if (!entries) return store_down();
        std::string answer = LeaderboardProtocol::board_answer(*entries);
        cache_.put(kind, day, answer, stamp);
        return ok(std::move(answer));
    }

    // There is no verifier on this path, so a score that brings a run log is refused with 503
    // here. Such a score has to go through check_score() with a verifier, then store_score().
    CheckedScore checked = check_score(request, nullptr);
    if (checked.refusal) return std::move(*checked.refusal);
    return store_score(checked.record);
}

// Sorts a request by its target alone, before it is handled. Any path under "/replay/" counts as a
// read, even one that replay() will answer with 404, while health requests do not count.
bool RequestHandler::is_read(const std::string& method, const std::string& target) const {
    if (method != "GET" || target.size() <= base_path_.size() || target.compare(0, base_path_.size(), base_path_) != 0) {
        return false;
    }
    std::string_view path = std::string_view(target).substr(base_path_.size());
    path = path.substr(0, path.find('?'));
    return path.rfind("/replay/", 0) == 0 || LeaderboardProtocol::read_board_path(path).has_value();
}

// The query is cut off as in check_score(), so both judge the same path.
bool RequestHandler::is_score_post(const std::string& method, const std::string& target) const {
    if (method != "POST" || target.size() <= base_path_.size() ||
        target.compare(0, base_path_.size(), base_path_) != 0) {
        return false;
    }
    const std::string_view path = std::string_view(target).substr(base_path_.size());
    return LeaderboardProtocol::read_board_path(path.substr(0, path.find('?'))).has_value();
}

// Does all the work of a score short of storing it. Either refusal is set, or record is complete
// and ready for store_score(). The target must begin with the base path, as is_score_post() makes
// sure: the path is cut by length here, and substr() throws on a target shorter than that.
RequestHandler::CheckedScore RequestHandler::check_score(const ApiRequest& request, ReplayVerifier* verifier) {
    CheckedScore out;
    const std::string target = request.target.substr(0, request.target.find('?'));
    const auto board_path = LeaderboardProtocol::read_board_path(std::string_view(target).substr(base_path_.size()));
    if (!board_path) {
        out.refusal = error_response(404, "There is nothing here.");
        return out;
    }
    const Board kind = board_path->board;
    const int64_t day = board_path->day;
    const int64_t today = today_();
    const bool daily = board::is_daily(kind);
    std::string error;
    using Refusal = Metrics::Refusal;
    // Each refusal from here on is counted by its reason; the 404 above is not.
    const auto refuse = [&](Refusal why, ApiResponse answer) {
        out.refusal = refused(why, std::move(answer));
        return out;
    };
    if (!check_json_object(request.body, error)) return refuse(Refusal::body, error_response(400, error));
    const std::optional<ScorePayload> payload = LeaderboardProtocol::read_score_payload(request.body, daily);
    if (!payload) return refuse(Refusal::body, error_response(400, daily ? BAD_DAILY_SCORE : BAD_SCORE));
    const ScorePayload& score = *payload;
    // Only a run log makes a body longer than a plain score's.
    if (!score.replay && request.body.size() > MAX_BODY) {
        // The size is judged only after parsing, because it takes the payload to know whether a
        // run log explains the length.
        return refuse(Refusal::body, error_response(413, "The request is too large."));
    }
    if (!check_run_bounds(score, daily, error)) return refuse(Refusal::run, error_response(400, error));
    // Players' own dates can be a day behind or ahead of UTC. With today at 20000, days 19999,
    // 20000 and 20001 are open.
    if (day < today - 1 || day > today + 1) {
        return refuse(Refusal::day, error_response(400, "That day's board is closed."));
    }
    const PlayerName name = PlayerName::check(score.name);
    if (!name.valid) return refuse(Refusal::name, error_response(400, name.error));
    if (!score.replay && require_replay_) {
        return refuse(Refusal::replay, error_response(422, "A score needs its run log (replay) on this server."));
    }
    // Placed after the cheap checks and before the replay: a malformed score does not reach the
    // limiter, and a client over its limit cannot make the server replay a run.
    if (!limiter_.allow(request.client)) {
        return refuse(Refusal::write_limit,
                      error_response(429, "Too many scores from here. Please wait a minute and try again."));
    }

    ScoreRecord& record = out.record;
    if (score.replay) {
        std::optional<std::string> log = Base64::decode(*score.replay);
        if (!log) return refuse(Refusal::replay, error_response(422, "The run log (replay) is not base64."));
        // A log that cannot be checked is refused, not stored as unverified.
        if (verifier == nullptr) {
            return refuse(Refusal::replay, error_response(503, "This server cannot replay runs just now."));
        }
        const ReplayVerifier::Verdict verdict = verifier->verify(
            ScoreClaim{daily, day, score.score, score.words, score.duration, score.featured_found}, *log);
        // Both verdicts are counted, so this comes before the refusal.
        if (metrics_) metrics_->replay_checked(verdict.verified);
        if (!verdict.verified) return refuse(Refusal::replay, error_response(422, verdict.error));
        record.verified = true;
        // The log is moved only now, because verify() was working on a view of these same bytes.
        record.replay_log = std::move(*log);
    }
    record.board = kind;
    record.day = day;
    record.player_key = player_key(score.player_id);
    record.name = name.display;
    // A reserved name does not refuse the score, as it does in profile(); it goes to the store
    // with an empty key.
    record.name_key = name.reserved ? std::string() : name.store_key();
    // Made from the player key, so that line has to come first.
    record.stand_in = stand_in_name(record.player_key);
    record.score = score.score;
    record.words = score.words;
    record.duration = score.duration;
    record.featured_found = score.featured_found.value_or(false);
    return out;
}

ApiResponse RequestHandler::store_score(const ScoreRecord& record) {
    SubmitOutcome outcome;
    {
        // The store goes back to the pool before health, metrics and cache are updated.
        auto store = stores_.borrow();
        outcome = store->submit_score(record);
    }
    if (outcome.status != StoreStatus::ok) {
        stores_.health().write_failed(outcome.error);
        return refused(Metrics::Refusal::store, error_response(503, STORE_DOWN));
    }
    // A score that the store took in but did not accept still proves that writing works, so health
    // does not look at outcome.accepted.
    stores_.health().write_succeeded();
    if (metrics_) metrics_->score_taken(outcome.accepted);
    // The score may have changed its board, and its name every board the player is on.
    if (outcome.renamed) {
        // A changed name makes cached answers of any board or day out of date; an accepted score
        // alone touches just its own board and day. With neither, the cache stays as it is.
        cache_.changed_all();
    } else if (outcome.accepted) {
        cache_.changed(record.board, record.day);
    }
    // Which name the score went up under: the one sent, the player's own, or their stand-in.
    const nlohmann::json answer{{"accepted", outcome.accepted}, {"name", outcome.name}};
    // The replace handler puts a substitute character for bytes that are not valid UTF-8, where
    // the default would throw after the score was already stored.
    return ok(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

ApiResponse RequestHandler::replay(const std::string& method, const std::string& path) {
    // /replay/<board>/<day>/<rank>: the log of a place on a board, as its board answer lists it.
    if (method != "GET") return wrong_method("GET");
    // The last slash parts the rank from the board's path. There is always one, since handle()
    // leaves the leading slash on.
    const size_t slash = path.rfind('/');
    const auto board_path = LeaderboardProtocol::read_board_path(std::string_view(path).substr(0, slash));
    const std::string rank_text = path.substr(slash + 1);
    int64_t rank = 0;
    // At most three digits keep stoll() from overflowing, and no leading zero gives each place a
    // single address. "07", "1000" and "x" all leave rank at 0, which is refused below.
    const bool digits = !rank_text.empty() && rank_text.size() <= 3 && rank_text[0] != '0' &&
                        rank_text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) rank = std::stoll(rank_text);
    if (!board_path || rank < 1 || rank > BOARD_SIZE || board_path->day > today_() + 1) {
        return error_response(404, "There is no run to watch there.");
    }
    std::optional<ReplayEntry> entry;
    {
        auto store = stores_.borrow_reader();
        entry = store->replay_log(board_path->board, board_path->day, rank);
    }
    // No value is a failing store, while an entry with an empty log is a place that has nothing to
    // play back.
    if (!entry) return error_response(503, STORE_DOWN);
    if (entry->log.empty()) return error_response(404, "There is no run to watch there.");
    return ok(LeaderboardProtocol::replay_answer(entry->name, entry->score, entry->log));
}

ApiResponse RequestHandler::profile(const ApiRequest& request) {
    std::string error;
    if (!check_json_object(request.body, error)) return error_response(400, error);
    const std::optional<NamePayload> payload = LeaderboardProtocol::read_name_payload(request.body);
    if (!payload) return error_response(400, BAD_NAME_SAVE);
    const PlayerName name = PlayerName::check(payload->name);
    if (!name.valid) return error_response(400, name.error);
    // A score under a reserved name is still taken, but here the name is the whole request, so the
    // player has to be told.
    if (name.reserved) return error_response(400, "That name is kept for players without one. Please try another.");
    if (!limiter_.allow(request.client)) return write_limited("Too many changes from here. Please wait a minute and try again.");
    StoreStatus status;
    {
        auto store = stores_.borrow();
        status = store->claim_name(player_key(payload->player_id), name.display, name.store_key());
        // Reported inside the block, because last_error() needs the store that failed.
        if (status == StoreStatus::failed) stores_.health().write_failed(store->last_error());
    }
    // A name that is taken is an answer from a working store, so it clears an earlier failure just
    // as a saved name does.
    if (status != StoreStatus::failed) stores_.health().write_succeeded();
    if (status == StoreStatus::name_taken) {
        return error_response(409, "That name is already taken. Please try another.");
    }
    if (status != StoreStatus::ok) return store_down();
    // The new name may stand on any board the player is on, and the cache is not told which ones
    // those are.
    cache_.changed_all();
    return ok(nlohmann::json{{"name", name.display}}.dump());
}

ApiResponse RequestHandler::forget(const ApiRequest& request) {
    std::string error;
    if (!check_json_object(request.body, error)) return error_response(400, error);
    const std::optional<std::string> player_id = LeaderboardProtocol::read_forget_payload(request.body);
    if (!player_id) return error_response(400, BAD_FORGET);
    if (!limiter_.allow(request.client)) return write_limited("Too many changes from here. Please wait a minute and try again.");
    // Without the job runner nothing can be erased, so the client is told to try later and not
    // that it is done.
    if (!jobs_) return store_down();
    const std::string key = player_key(*player_id);
    // The erasing goes through the admin side of the store under the derived key, the same form
    // that scores and names are saved under.
    const bool forgotten = jobs_->with([&](StoreAdmin& admin) { return admin.forget(key).ok; });
    if (!forgotten) return store_down();
    // The player's name may have been on any board.
    cache_.changed_all();
    return ok(LeaderboardProtocol::forget_answer());
}

// Counts the refusal and hands the answer back unchanged, so it can wrap a return. Metrics are
// optional, here and in the two helpers below.
ApiResponse RequestHandler::refused(Metrics::Refusal why, ApiResponse answer) {
    if (metrics_) metrics_->score_refused(why);
    return answer;
}

// For failures outside a score post. store_score() uses refused() instead, which counts the same
// 503 as a refused score.
ApiResponse RequestHandler::store_down() {
    if (metrics_) metrics_->store_error();
    return error_response(503, STORE_DOWN);
}

// For name saves and requests to be forgotten; a score over the limit is counted through
// refused().
ApiResponse RequestHandler::write_limited(const char* sentence) {
    if (metrics_) metrics_->write_limited();
    return error_response(429, sentence);
}

}  // namespace glimdrop
