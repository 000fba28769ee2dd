#pragma once

#include <cstdint>

#include "network/board.h"
#include "network/leaderboard_messages.h"

namespace glimdrop {

// Sends finished runs to the online leaderboard. The outcome comes back later (or at once, when
// nothing could be started) through GameManager::on_score_submitted(success, accepted).
// Without a submitter nothing is sent and the controller reports the submission as failed.
class ScoreSubmitter {
public:
    virtual ~ScoreSubmitter() = default;
    // POST the payload to `board` of `day`.
    virtual void submit(Board board, int64_t day, const ScorePayload& payload) = 0;
};

}  // namespace glimdrop
