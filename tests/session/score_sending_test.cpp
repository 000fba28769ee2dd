// What a finished run sends to the leaderboard, the notice that says what became of it, and
// answers that come too late for the run that sent them.

#include "game_test_support.h"

#include "base/json_values.h"
#include "network/base64.h"
#include "replay/run_log_reader.h"

namespace glimdrop {
namespace {

using testing::Harness;
using Outcome = GameManager::SubmissionOutcome;
using Notice = GameManager::SubmissionNotice;

const Notice SENDING{"Sending your score to today's leaderboard…", "#a8c7e8"};
const Notice FAILED{"Your score is saved on this device, but could not reach the leaderboard.", "#ffb4a2"};
const Notice ACCEPTED{"✓ New best score posted to today's leaderboard!", "#a8e6cf"};
const Notice RECEIVED{"✓ Score received. Your better score is already on today's leaderboard.", "#a8e6cf"};

// Notes the notice as it reads when the results screen is built.
struct NoticeAtBuild : testing::RecordingView {
    Notice at_build;
    void show_screen(const ScreenRequest& request) override {
        if (std::holds_alternative<screen_request::RunComplete>(request) ||
            std::holds_alternative<screen_request::DailyResults>(request)) {
            at_build = game->leaderboard_submission_label();
        }
        RecordingView::show_screen(request);
    }
};

// A normal run ended, its score sent and not yet answered.
void end_normal_run(Harness& h) {
    h.start_normal_on_empty_board();
    h.gm->run().arrange([&](RunSetup& s) { s.score = 480; });
    h.end_run();
}

TEST(ScoreSending, NoticeReadsTheAnswer) {
    struct Case {
        bool success;
        bool accepted;
        Outcome outcome;
        Notice notice;
    } cases[] = {
        {false, false, Outcome::FAILED, FAILED},
        {false, true, Outcome::FAILED, FAILED},
        {true, true, Outcome::ACCEPTED, ACCEPTED},
        {true, false, Outcome::RECEIVED, RECEIVED},
    };
    for (const Case& c : cases) {
        Harness h;
        end_normal_run(h);
        GameManager& gm = *h.gm;
        EXPECT_EQ(gm.score_submission, Outcome::SENDING);
        EXPECT_EQ(gm.leaderboard_submission_label(), SENDING);
        h.view.clear();
        gm.on_score_submitted(c.success, c.accepted);
        EXPECT_EQ(gm.score_submission, c.outcome);
        EXPECT_EQ(gm.leaderboard_submission_label(), c.notice);
        EXPECT_EQ(h.view.events, (std::vector<std::string>{"submitted:" + std::to_string(c.success) + "," +
                                                           std::to_string(c.accepted)}));
    }
}

TEST(ScoreSending, AnswerGivenInsideTheCallIsThereWhenTheResultsAreBuilt) {
    // Without a leaderboard (as for one that is not configured or cannot be reached at all)
    // the answer comes before the results screen exists; the notice is built reading it.
    for (bool daily : {false, true}) {
        Harness h;
        GameManager& gm = *h.gm;
        gm.submitter = nullptr;
        NoticeAtBuild view;
        view.game = &gm;
        if (daily) {
            gm.start_run(true, gm.today(), false);
        } else {
            h.start_normal_on_empty_board();
        }
        gm.view = &view;
        h.end_run();
        EXPECT_EQ(view.at_build, FAILED) << daily;
        gm.view = &h.view;
    }
}

TEST(ScoreSending, LateAnswerForALeftRunIsDropped) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> leave;
    } cases[] = {
        {"a new run began", [](GameManager& gm) { gm.start_run(); }},
        {"a daily run began", [](GameManager& gm) { gm.start_run(true, gm.today(), false); }},
        {"home", [](GameManager& gm) { gm.show_home(); }},
        {"PLAY AGAIN met the name warning",
         [](GameManager& gm) {
             gm.saves.record_for_fixtures()["player_name_auto"] = true;
             gm.start_game();
         }},
    };
    for (const Case& c : cases) {
        Harness h;
        end_normal_run(h);
        GameManager& gm = *h.gm;
        c.leave(gm);
        const Outcome before = gm.score_submission;
        h.view.clear();
        gm.on_score_submitted(true, true);
        EXPECT_EQ(gm.score_submission, before) << c.what;
        EXPECT_TRUE(h.view.only({"submitted"}).empty()) << c.what;
    }

    // A new run's own send is answered as usual, after an answer for the run before it was
    // dropped in the middle of the run.
    Harness h;
    end_normal_run(h);
    GameManager& gm = *h.gm;
    gm.start_run();
    gm.on_score_submitted(false, false);
    EXPECT_EQ(gm.score_submission, Outcome::NONE);
    gm.run().arrange([&](RunSetup& s) { s.score = 900; });
    h.end_run();
    ASSERT_EQ(h.submitter.sent.size(), 2u);
    EXPECT_EQ(h.submitter.sent[1].payload["score"], 900);
    gm.on_score_submitted(true, true);
    EXPECT_EQ(gm.leaderboard_submission_label(), ACCEPTED);
}

TEST(ScoreSending, EmptyNameSendsNothingAndSaysWhy) {
    for (bool daily : {false, true}) {
        Harness h;
        GameManager& gm = *h.gm;
        gm.saves.record_for_fixtures()["player_name"] = " \t ";
        if (daily) {
            gm.start_run(true, gm.today(), false);
        } else {
            h.start_normal_on_empty_board();
        }
        h.view.clear();
        h.end_run();
        EXPECT_TRUE(h.submitter.sent.empty()) << daily;
        EXPECT_TRUE(h.view.only({"submitted"}).empty()) << daily;
        EXPECT_EQ(gm.score_submission, Outcome::NO_NAME) << daily;
        const Notice notice = gm.leaderboard_submission_label();
        EXPECT_EQ(notice.text,
                  "Your score is saved on this device. It was not sent to the leaderboard, because your player name "
                  "is empty.");
        EXPECT_EQ(notice.color, "#ffb4a2");
    }
}

TEST(ScoreSending, DailyRunGoesToItsChallengesDayWithTheFeaturedWord) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.record_for_fixtures()["player_name"] = "  Nova Fox ";
    const int64_t day = gm.today();
    gm.start_run(true, day, false);
    gm.run().arrange([&](RunSetup& s) {
        s.daily_featured_found = true;
        s.score = 1400;
        s.words_made = 9;
    });
    h.clock.unix_seconds += 86400.0;  // ended after midnight: still the challenge's day
    h.set_time_msec(gm.run().game_started_at() + 180'400);
    h.end_run();
    ASSERT_EQ(h.submitter.sent.size(), 1u);
    const auto& sent = h.submitter.sent[0];
    EXPECT_EQ(sent.board, "daily");
    EXPECT_EQ(sent.day, day);
    // The run's log goes with the score, whole: the server replays it.
    nlohmann::json payload = sent.payload;
    ASSERT_TRUE(payload["replay"].is_string());
    const std::optional<std::string> bytes = Base64::decode(payload["replay"].get<std::string>());
    ASSERT_TRUE(bytes);
    const RunLogReader::Reading reading = RunLogReader::read(*bytes);
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, *gm.last_run_log);
    EXPECT_EQ(reading.log->header.kind, RunLogHeader::BoardKind::DAILY);
    EXPECT_EQ(reading.log->header.day, day);
    EXPECT_EQ(reading.log->result.score, 1400);
    // It names no player.
    EXPECT_EQ(bytes->find(gm.saves.record()["player_id"].get<std::string>()), std::string::npos);
    payload.erase("replay");
    EXPECT_EQ(payload, (nlohmann::json{{"player_id", gm.saves.record()["player_id"]},
                                       {"name", "Nova Fox"},
                                       {"score", 1400},
                                       {"words", 9},
                                       {"duration", 180},
                                       {"featured_found", true}}));

    // A practice run sends nothing and has no notice.
    Harness practice;
    practice.gm->start_run(true, day - 3, true);
    practice.end_run();
    EXPECT_TRUE(practice.submitter.sent.empty());
    EXPECT_EQ(practice.gm->score_submission, Outcome::NONE);
    EXPECT_EQ(practice.gm->leaderboard_submission_label(), Notice{});
}

}  // namespace
}  // namespace glimdrop
