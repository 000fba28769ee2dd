#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Sends finished runs to the online leaderboard. The outcome comes back later (or at once, when
// nothing could be started) through GameManager::_on_score_submitted(success, accepted).
// Without a submitter nothing is sent and the controller reports the submission as failed.
class ScoreSubmitter {
public:
    virtual ~ScoreSubmitter() = default;
    // POST the payload to the normal board of `day`.
    virtual void submit_normal(int64_t day, const nlohmann::json& payload) = 0;
    // POST the payload to the daily board of `day`.
    virtual void submit_daily(int64_t day, const nlohmann::json& payload) = 0;
};

}  // namespace glimdrop
