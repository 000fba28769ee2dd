#include "request_handler.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "payload_check.h"
#include "player_key.h"
#include "player_name.h"

namespace glimdrop {

namespace {

const char* const STORE_DOWN = "The leaderboard is unavailable just now. Please try again later.";

ApiResponse ok(const nlohmann::json& body) {
    ApiResponse r;
    r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return r;
}

ApiResponse wrong_method(const char* allow) {
    ApiResponse r = error_response(405, "That method is not allowed here.");
    r.allow = allow;
    return r;
}

// A day in a path: decimal digits only, at most nine of them.
bool parse_day(const std::string& text, int64_t& day) {
    if (text.empty() || text.size() > 9) return false;
    day = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        day = day * 10 + (c - '0');
    }
    return true;
}

}  // namespace

ApiResponse error_response(unsigned status, const std::string& sentence) {
    ApiResponse r = ok(nlohmann::json{{"error", sentence}});
    r.status = status;
    return r;
}

RequestHandler::RequestHandler(std::string base_path, StorePool& stores, WriteLimiter& limiter,
                               std::function<int64_t()> today)
    : base_path_(std::move(base_path)), stores_(stores), limiter_(limiter), today_(std::move(today)) {}

int64_t RequestHandler::utc_day_now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count() / 86400;
}

ApiResponse RequestHandler::handle(const ApiRequest& request) {
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/health") return health(request.method);
    if (path.rfind(base_path_ + "/", 0) != 0) return error_response(404, "There is nothing here.");
    path.erase(0, base_path_.size());

    if (path == "/health") return health(request.method);
    if (path == "/profile") {
        if (request.method != "POST") return wrong_method("POST");
        return profile(request);
    }
    for (const char* kind : {"daily", "normal"}) {
        const std::string prefix = std::string("/") + kind + "/";
        int64_t day = 0;
        if (path.rfind(prefix, 0) == 0 && parse_day(path.substr(prefix.size()), day)) {
            if (request.method != "GET" && request.method != "POST") return wrong_method("GET, POST");
            return board(request.method, kind, day, request);
        }
    }
    return error_response(404, "There is nothing here.");
}

ApiResponse RequestHandler::health(const std::string& method) {
    if (method != "GET") return wrong_method("GET");
    auto store = stores_.borrow();
    if (!store->healthy()) return error_response(503, STORE_DOWN);
    return ok(nlohmann::json{{"status", "ok"}});
}

ApiResponse RequestHandler::board(const std::string& method, const std::string& kind, int64_t day,
                                  const ApiRequest& request) {
    const int64_t today = today_();
    if (method == "GET") {
        // Any past day may be read, and tomorrow (already today somewhere).
        if (day > today + 1) return error_response(400, "That day's board has not opened yet.");
        std::optional<std::vector<BoardEntry>> entries;
        {
            auto store = stores_.borrow();
            entries = store->board(kind, day, BOARD_SIZE);
        }
        if (!entries) return error_response(503, STORE_DOWN);
        nlohmann::json list = nlohmann::json::array();
        for (const BoardEntry& e : *entries) list.push_back({{"name", e.name}, {"score", e.score}});
        return ok(nlohmann::json{{"entries", std::move(list)}});
    }

    nlohmann::json body;
    std::string error;
    ScorePayload score;
    if (!parse_body(request.body, body, error) || !check_score_payload(body, kind == "daily", score, error)) {
        return error_response(400, error);
    }
    if (day < today - 1 || day > today + 1) return error_response(400, "That day's board is closed.");
    const PlayerName name = PlayerName::check(score.name);
    if (!name.valid) return error_response(400, name.error);
    if (!limiter_.allow(request.client)) {
        return error_response(429, "Too many scores from here. Please wait a minute and try again.");
    }

    ScoreRecord record;
    record.board = kind;
    record.day = day;
    record.player_key = player_key(score.player_id);
    record.name = name.display;
    record.name_key = name.reserved ? std::string() : name.key;
    record.stand_in = stand_in_name(record.player_key);
    record.score = score.score;
    record.words = score.words;
    record.duration = score.duration;
    record.featured_found = score.featured_found;
    SubmitOutcome outcome;
    {
        auto store = stores_.borrow();
        outcome = store->submit_score(record);
    }
    if (outcome.status != StoreStatus::ok) return error_response(503, STORE_DOWN);
    return ok(nlohmann::json{{"accepted", outcome.accepted}});
}

ApiResponse RequestHandler::profile(const ApiRequest& request) {
    nlohmann::json body;
    std::string error;
    NamePayload payload;
    if (!parse_body(request.body, body, error) || !check_name_payload(body, payload, error)) {
        return error_response(400, error);
    }
    const PlayerName name = PlayerName::check(payload.name);
    if (!name.valid) return error_response(400, name.error);
    if (name.reserved) return error_response(400, "That name is kept for players without one. Please try another.");
    if (!limiter_.allow(request.client)) {
        return error_response(429, "Too many changes from here. Please wait a minute and try again.");
    }
    StoreStatus status;
    {
        auto store = stores_.borrow();
        status = store->claim_name(player_key(payload.player_id), name.display, name.key);
    }
    if (status == StoreStatus::name_taken) {
        return error_response(409, "That name is already taken. Please try another.");
    }
    if (status != StoreStatus::ok) return error_response(503, STORE_DOWN);
    return ok(nlohmann::json{{"name", name.display}});
}

}  // namespace glimdrop
