#pragma once

// The leaderboard client over the Qt transport, with every notification it gave, for the tests
// that talk to a small server on loopback.
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/leaderboard_protocol.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
#include "wait_until.h"

namespace glimdrop::testing {

using nlohmann::json;

// The client with its transport, and every notification it gave, in order.
struct Client {
    QtHttpTransport transport;
    LeaderboardService service;
    std::vector<std::pair<std::vector<BoardEntry>, std::string>> loads;
    std::vector<std::pair<bool, bool>> scores;
    std::vector<std::pair<bool, std::string>> names;

    explicit Client(const std::string& setting, const QString& extra_ca = QString(),
                    std::string default_url = std::string(LeaderboardService::DEFAULT_BASE_URL))
        : transport(extra_ca), service(std::move(default_url)) {
        service.leaderboard_loaded = [this](const std::vector<BoardEntry>& entries, const std::string& error) {
            loads.emplace_back(entries, error);
        };
        service.score_submitted = [this](bool success, bool accepted) { scores.emplace_back(success, accepted); };
        service.player_name_saved = [this](bool success, const std::string& error) {
            names.emplace_back(success, error);
        };
        service.attach(&transport, [setting] { return setting; });
    }
    size_t outcomes() const { return loads.size() + scores.size() + names.size(); }
    bool wait_for(size_t count) {
        return wait_until([this, count] { return outcomes() >= count; });
    }
};

inline const json SCORE =
    LeaderboardProtocol::score_json(ScorePayload{"0123456789abcdef", "Zoë", 1450, 12, 95, std::nullopt, std::nullopt});
inline const NamePayload NAME{"0123456789abcdef", "Swift Otter"};

}  // namespace glimdrop::testing
