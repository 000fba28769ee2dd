/*
 * Sends leaderboard requests through an attached transport, one at a time, and reports the
 * outcomes through callbacks. Each public call makes sure there is a base URL, has
 * LeaderboardProtocol build the path and body, and gives _request two functions: one that reads
 * the reply and one for a request that could not start. A new request replaces the one in flight,
 * which then reports nothing; ticket_ and in_flight_ tell a current completion from an outdated
 * one. Until attach has supplied a transport, calls report failure at once.
 */
#include "network/leaderboard_service.h"

#include <memory>
#include <utility>

#include "network/leaderboard_protocol.h"
#include "base/compact_json_writer.h"

namespace glimdrop {

LeaderboardService::LeaderboardService(std::string default_base_url) : default_base_url_(std::move(default_base_url)) {}

// The completion given to the transport captures `this`, so a request in flight is cancelled
// before the object goes. The transport is a plain pointer and must still exist at that point.
LeaderboardService::~LeaderboardService() {
    if (transport_ != nullptr && in_flight_) transport_->cancel();
}

void LeaderboardService::attach(HttpTransport* transport, SettingReader setting) {
    if (transport_ != nullptr && in_flight_) transport_->cancel();
    // A late completion from the previous transport now carries an old ticket and is ignored; the
    // abandoned request is not reported.
    ++ticket_;
    in_flight_ = false;
    transport_ = transport;
    setting_ = std::move(setting);
    _load_configuration();
}

void LeaderboardService::_load_configuration() {
    // Without a setting reader the setting counts as empty, which selects the default URL.
    base_url_ = LeaderboardProtocol::base_url(setting_ ? setting_() : std::string(), default_base_url_);
}

bool LeaderboardService::is_configured() {
    // The setting is read again only while there is no URL. Once one is found it is kept, so a
    // changed setting takes effect at the next attach.
    if (base_url_.empty()) _load_configuration();
    return !base_url_.empty();
}

void LeaderboardService::submit(Board board, int64_t day, const ScorePayload& payload) {
    submit_board(board, day, LeaderboardProtocol::score_json(payload));
}

void LeaderboardService::load_daily(int64_t day) { load(Board::DAILY, day); }

void LeaderboardService::load_normal(int64_t day) { load(Board::NORMAL, day); }

void LeaderboardService::load(Board board, int64_t day) {
    if (!is_configured()) {
        _report_board(LeaderboardProtocol::board_not_configured());
        return;
    }
    _request(
        "GET", LeaderboardProtocol::board_path(board, day), std::string(),
        [this](const LeaderboardReply& reply) { _report_board(LeaderboardProtocol::read_board(reply)); },
        [this] { _report_board(LeaderboardProtocol::board_not_started()); });
}

void LeaderboardService::load_replay(Board board, int64_t day, int64_t rank, ReplayDone done) {
    if (!is_configured()) {
        if (done) done(LeaderboardProtocol::replay_not_configured());
        return;
    }
    // Both functions below need the one callback, and moving it into either would leave the other
    // without it, so they share ownership.
    auto shared = std::make_shared<ReplayDone>(std::move(done));
    _request(
        "GET", LeaderboardProtocol::replay_path(board, day, rank), std::string(),
        [shared](const LeaderboardReply& reply) {
            if (*shared) (*shared)(LeaderboardProtocol::read_replay(reply));
        },
        [shared] {
            if (*shared) (*shared)(LeaderboardProtocol::replay_not_started());
        });
}

void LeaderboardService::submit_daily(int64_t day, const nlohmann::json& payload) {
    submit_board(Board::DAILY, day, payload);
}

void LeaderboardService::submit_normal(int64_t day, const nlohmann::json& payload) {
    submit_board(Board::NORMAL, day, payload);
}

// Typed and ready-made JSON payloads both end up here, and the payload is sent as given, without
// checks.
void LeaderboardService::submit_board(Board board, int64_t day, const nlohmann::json& payload) {
    if (!is_configured()) {
        _report_score(LeaderboardProtocol::score_not_sent());
        return;
    }
    _request(
        "POST", LeaderboardProtocol::board_path(board, day), CompactJsonWriter::to_text(payload),
        [this](const LeaderboardReply& reply) { _report_score(LeaderboardProtocol::read_score(reply)); },
        [this] { _report_score(LeaderboardProtocol::score_not_sent()); });
}

void LeaderboardService::save_player_name(const NamePayload& payload) {
    if (!is_configured()) {
        _report_name(LeaderboardProtocol::name_not_sent());
        return;
    }
    _request(
        "POST", std::string(LeaderboardProtocol::PROFILE_PATH), LeaderboardProtocol::name_body(payload),
        [this](const LeaderboardReply& reply) { _report_name(LeaderboardProtocol::read_name(reply)); },
        [this] { _report_name(LeaderboardProtocol::name_not_sent()); });
}

void LeaderboardService::forget_player(const std::string& player_id) {
    if (!is_configured()) {
        // Shares the outcome of an unsent name save, whose sentence speaks only of contacting the
        // leaderboard.
        _report_forgotten(LeaderboardProtocol::name_not_sent());
        return;
    }
    _request(
        "POST", std::string(LeaderboardProtocol::FORGET_PATH), LeaderboardProtocol::forget_body(player_id),
        [this](const LeaderboardReply& reply) { _report_forgotten(LeaderboardProtocol::read_forget(reply)); },
        [this] { _report_forgotten(LeaderboardProtocol::name_not_sent()); });
}

void LeaderboardService::_request(const std::string& method, const std::string& path, std::string body,
                                  std::function<void(const LeaderboardReply&)> completion,
                                  const std::function<void()>& not_started) {
    // The request in flight is abandoned: its completion never runs.
    const uint64_t ticket = ++ticket_;
    in_flight_ = false;
    if (transport_ == nullptr) {
        not_started();
        return;
    }
    // The ticket and flag were changed beforehand, so a completion that runs inside cancel() is
    // already outdated and gets dropped.
    transport_->cancel();

    HttpRequest request;
    request.method = method;
    request.url = base_url_ + path;
    request.headers.emplace_back("Accept", "application/json");
    if (method == "POST") request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);

    // Set before start(), because a completion may run inside that call and would be dropped if
    // the flag were still false.
    in_flight_ = true;
    const bool started =
        transport_->start(request, [this, ticket, completion = std::move(completion)](const HttpResult& result) {
            // If request 5 finishes after request 6 has begun, ticket_ is 6 and the reply is
            // dropped. The flag stops a second completion of the same request.
            if (ticket != ticket_ || !in_flight_) return;
            // Cleared before the completion runs, since its callback may begin a new request;
            // clearing it afterwards would mark that one as finished.
            in_flight_ = false;
            completion(LeaderboardReply{result.answered, result.status, result.body});
        });
    // The ticket is compared again because a callback run inside start() may have begun another
    // request, whose flag must not be cleared here.
    if (!started && ticket == ticket_) {
        in_flight_ = false;
        not_started();
    }
}

// As with the other three report functions, the callback is optional; when none is set the outcome
// is dropped.
void LeaderboardService::_report_board(const BoardLoad& load) {
    if (leaderboard_loaded) leaderboard_loaded(load.entries, load.error);
}

void LeaderboardService::_report_score(const ScoreOutcome& outcome) {
    if (score_submitted) score_submitted(outcome.success, outcome.accepted);
}

void LeaderboardService::_report_name(const NameOutcome& outcome) {
    if (player_name_saved) player_name_saved(outcome.success, outcome.error);
}

void LeaderboardService::_report_forgotten(const NameOutcome& outcome) {
    if (player_forgotten) player_forgotten(outcome.success, outcome.error);
}

}  // namespace glimdrop
