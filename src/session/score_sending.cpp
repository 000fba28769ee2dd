// The leaderboard's side of a finished run: what is sent, and the notice on the results screen
// that says what became of it. An answer reaches only the run that sent it: once a new run has
// begun, or the results were left, a late answer is dropped.

#include "base/json_values.h"
#include "session/game_manager.h"
#include "network/base64.h"
#include "network/leaderboard_protocol.h"
#include "replay/run_log_writer.h"

namespace glimdrop {

namespace {

ScorePayload score_payload(const GameManager& game, const std::string& name, int64_t duration) {
    ScorePayload payload;
    payload.player_id = JsonValues::text(game.saves.record(), "player_id", "");
    payload.name = name;
    payload.score = game.run().score();
    payload.words = game.run().words_made();
    payload.duration = duration;
    // The run's log goes with it, for the server to replay: a score without one may be refused.
    if (game.last_run_log) payload.replay = Base64::encode(RunLogWriter::encode(*game.last_run_log));
    return payload;
}

}  // namespace

void GameManager::_submit_normal_score(int64_t duration) {
    score_submission_run = run_.run_token();
    const std::string name = LeaderboardProtocol::trimmed_name(JsonValues::text(saves.record(), "player_name", ""));
    if (name.empty()) {
        score_submission = SubmissionOutcome::NO_NAME;
        return;
    }
    // A run that crosses midnight goes to the new day's board.
    const int64_t day = today();
    score_submission = SubmissionOutcome::SENDING;
    if (submitter == nullptr) {
        on_score_submitted(false, false);
        return;
    }
    submitter->submit(Board::NORMAL, day, score_payload(*this, name, duration));
}

void GameManager::_submit_daily_score(int64_t duration) {
    if (run_.daily_archive_mode()) return;
    score_submission_run = run_.run_token();
    const std::string name = LeaderboardProtocol::trimmed_name(JsonValues::text(saves.record(), "player_name", ""));
    if (name.empty()) {
        score_submission = SubmissionOutcome::NO_NAME;
        return;
    }
    ScorePayload payload = score_payload(*this, name, duration);
    payload.featured_found = run_.daily_featured_found();
    score_submission = SubmissionOutcome::SENDING;
    if (submitter == nullptr) {
        on_score_submitted(false, false);
        return;
    }
    submitter->submit(Board::DAILY, run_.daily_day(), payload);
}

void GameManager::on_score_submitted(bool success, bool accepted) {
    // Only the answer that the last finished run is waiting for counts. Starting or leaving a
    // run moves `run_token` on, so an answer for a run whose results were left finds no one.
    if (score_submission != SubmissionOutcome::SENDING || score_submission_run != run_.run_token() || run_.run_in_progress()) return;
    if (!success) {
        score_submission = SubmissionOutcome::FAILED;
    } else {
        score_submission = accepted ? SubmissionOutcome::ACCEPTED : SubmissionOutcome::RECEIVED;
    }
    if (view != nullptr) view->score_submitted(success, accepted);
}

GameManager::SubmissionNotice GameManager::leaderboard_submission_label() const {
    switch (score_submission) {
        case SubmissionOutcome::SENDING:
            return {SUBMISSION_SENDING_TEXT, SUBMISSION_MUTED_COLOR};
        case SubmissionOutcome::FAILED:
            return {SUBMISSION_FAILED_TEXT, SUBMISSION_FAILED_COLOR};
        case SubmissionOutcome::ACCEPTED:
            return {SUBMISSION_ACCEPTED_TEXT, SUBMISSION_POSTED_COLOR};
        case SubmissionOutcome::RECEIVED:
            return {SUBMISSION_RECEIVED_TEXT, SUBMISSION_POSTED_COLOR};
        case SubmissionOutcome::NO_NAME:
            return {SUBMISSION_NO_NAME_TEXT, SUBMISSION_FAILED_COLOR};
        case SubmissionOutcome::NONE:
            break;
    }
    return {};
}

}  // namespace glimdrop
