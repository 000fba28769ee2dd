#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/board.h"
#include "network/leaderboard_messages.h"
#include "platform/http_transport.h"

namespace glimdrop {

// The leaderboard client: loads the two boards of a day, sends finished runs and saves the
// player's display name, one request at a time, over the platform's HTTP transport. Every
// outcome comes back through one of three notifications, set once by the application: later,
// from the transport's completion, or at once, inside the call, when nothing could be sent (not
// configured, or the request cannot be started). A new request of any kind abandons the one in
// flight, whose notification then never comes. Nothing is retried, queued or stored.
class LeaderboardService {
public:
    // No public server exists: this reserved host never answers, and the game says so.
    static constexpr std::string_view DEFAULT_BASE_URL = "https://leaderboard.glimdrop.example/glimdrop-leaderboard";

    // The raw setting naming the base URL ("" when unset), read when the client is attached and
    // whenever the base URL is found empty.
    using SettingReader = std::function<std::string()>;

    // --- notifications ---------------------------------------------------------------------
    // A board load: its entries (highest first, at most 50) and an error text, "" on success.
    std::function<void(const std::vector<BoardEntry>& entries, const std::string& error)> leaderboard_loaded;
    // A score submission: whether it reached the server, and whether it became the best.
    std::function<void(bool success, bool accepted)> score_submitted;
    // A name save: whether the name is now the player's, else the sentence to show.
    std::function<void(bool success, const std::string& error)> player_name_saved;
    // A request to be forgotten: whether the server deleted the player's scores and name, else
    // the sentence to show.
    std::function<void(bool success, const std::string& error)> player_forgotten;

    // `default_base_url` stands in for DEFAULT_BASE_URL (tests give "" for a build with none).
    explicit LeaderboardService(std::string default_base_url = std::string(DEFAULT_BASE_URL));
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Takes the transport (it must outlive the client, or be detached with nullptr) and the
    // setting, and reads the configuration.
    void attach(HttpTransport* transport, SettingReader setting);

    // The base URL is not empty; when it is, the configuration is read again first.
    bool is_configured();
    const std::string& base_url() const { return base_url_; }
    // A request was sent and its outcome has not come yet.
    bool is_busy() const { return in_flight_; }

    void load(Board board, int64_t day);
    void load_daily(int64_t day);
    void load_normal(int64_t day);

    void submit(Board board, int64_t day, const ScorePayload& payload);
    // `payload` is a score payload (LeaderboardProtocol::score_json).
    void submit_daily(int64_t day, const nlohmann::json& payload);
    void submit_normal(int64_t day, const nlohmann::json& payload);
    void submit_board(Board board, int64_t day, const nlohmann::json& payload);

    // GET /replay/<board>/<day>/<rank>: the run log of the `rank`th place (from 1, in the board
    // answer's order). Unlike the other requests its outcome goes to `done`, once (later, or at
    // once when nothing could be sent), unless a later request abandons it first.
    using ReplayDone = std::function<void(const ReplayLoad& load)>;
    void load_replay(Board board, int64_t day, int64_t rank, ReplayDone done);

    void save_player_name(const NamePayload& payload);
    // POST /forget: the server deletes every score and the name of `player_id`.
    void forget_player(const std::string& player_id);

private:
    void _load_configuration();
    // Abandons the request in flight, then sends this one; `not_started` runs at once when
    // it cannot be started, `completion` later otherwise.
    void _request(const std::string& method, const std::string& path, std::string body,
                  std::function<void(const LeaderboardReply&)> completion, const std::function<void()>& not_started);
    void _report_board(const BoardLoad& load);
    void _report_score(const ScoreOutcome& outcome);
    void _report_name(const NameOutcome& outcome);
    void _report_forgotten(const NameOutcome& outcome);

    std::string default_base_url_;
    std::string base_url_;
    HttpTransport* transport_ = nullptr;
    SettingReader setting_;
    // Each request's ticket; a completion whose ticket is not the latest is dropped.
    uint64_t ticket_ = 0;
    bool in_flight_ = false;
};

}  // namespace glimdrop
