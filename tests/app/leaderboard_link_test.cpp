// The controller, the leaderboard client and the Qt transport together, against a small server
// on loopback: a finished run is posted and its results notice follows the real answer, and an
// answer that arrives after the next run began never reaches that run.

#include <gtest/gtest.h>

#include "../session/game_test_support.h"
#include "../platform/test_http_server.h"
#include "../platform/wait_until.h"
#include "app/leaderboard_link.h"
#include "network/leaderboard_protocol.h"
#include "network/leaderboard_service.h"
#include "base/json_values.h"
#include "platform/qt_http_transport.h"

namespace glimdrop {
namespace {

using Outcome = GameManager::SubmissionOutcome;
using testing::Harness;
using testing::TestHttpServer;
using testing::wait_until;

struct Linked {
    TestHttpServer server;
    Harness h;
    QtHttpTransport transport;
    LeaderboardService service;
    std::unique_ptr<LeaderboardLink> link;

    Linked() {
        EXPECT_TRUE(server.start());
        const std::string url = server.base_url().toStdString();
        service.attach(&transport, [url] { return url; });
        link = std::make_unique<LeaderboardLink>(*h.gm, service);
        h.gm->saves.set_player_name("Nova Fox");
    }
    void end_normal_run(int64_t score) {
        h.start_normal_on_empty_board();
        h.gm->run().arrange([&](RunSetup& s) { s.score = score; });
        h.end_run();
    }
};

TEST(LeaderboardLink, FinishedRunIsPostedAndItsNoticeFollowsTheAnswer) {
    Linked l;
    l.server.answers.push_back({200, R"({"accepted":true})"});
    l.end_normal_run(730);
    EXPECT_EQ(l.h.gm->score_submission, Outcome::SENDING);
    ASSERT_TRUE(wait_until([&] { return l.h.gm->score_submission != Outcome::SENDING; }));
    EXPECT_EQ(l.h.gm->leaderboard_submission_label().text, "✓ New best score posted to today's leaderboard!");
    EXPECT_EQ(l.h.view.only({"submitted"}), (std::vector<std::string>{"submitted:1,1"}));

    ASSERT_EQ(l.server.received.size(), 1u);
    const auto& sent = l.server.received[0];
    EXPECT_EQ(sent.path.toStdString(), "/glimdrop-leaderboard/normal/" + std::to_string(l.h.gm->today()));
    const auto payload = LeaderboardProtocol::read_score_payload(sent.body.toStdString(), false);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->score, 730);
    EXPECT_EQ(payload->name, "Nova Fox");
    EXPECT_EQ(payload->player_id, JsonValues::text(l.h.gm->saves.record(), "player_id", ""));
}

TEST(LeaderboardLink, AnswerForThePreviousRunNeverReachesTheNextOne) {
    Linked l;
    l.server.answers.push_back({200, R"({"accepted":true})", true});  // held until the next run
    l.end_normal_run(500);
    ASSERT_TRUE(wait_until([&] { return l.server.received.size() == 1; }));
    l.h.gm->start_run();  // PLAY AGAIN while the send is still out
    l.server.release_held();
    ASSERT_TRUE(wait_until([&] { return !l.service.is_busy(); }));
    EXPECT_EQ(l.h.gm->score_submission, Outcome::NONE);
    EXPECT_TRUE(l.h.view.only({"submitted"}).empty());

    // The new run's own answer is shown.
    l.server.answers.push_back({500, ""});
    l.h.gm->run().arrange([&](RunSetup& s) { s.score = 40; });
    l.h.end_run();
    ASSERT_TRUE(wait_until([&] { return l.h.gm->score_submission != Outcome::SENDING; }));
    EXPECT_EQ(l.h.gm->score_submission, Outcome::FAILED);
    EXPECT_EQ(l.h.view.only({"submitted"}), (std::vector<std::string>{"submitted:0,0"}));
}

TEST(LeaderboardLink, UnreachableDefaultSaysSoHonestly) {
    // A plain-HTTP server that is not this machine cannot even be asked: the failure is there
    // before the results screen is built.
    Harness h;
    QtHttpTransport transport;
    LeaderboardService service;
    service.attach(&transport, [] { return std::string("http://192.0.2.10/glimdrop-leaderboard"); });
    LeaderboardLink link(*h.gm, service);
    h.gm->saves.set_player_name("Nova Fox");
    h.start_normal_on_empty_board();
    h.view.clear();
    h.end_run();
    EXPECT_EQ(h.view.only({"submitted", "run_complete"}),
              (std::vector<std::string>{"submitted:0,0", "run_complete:0"}));
    EXPECT_EQ(h.gm->leaderboard_submission_label().text,
              "Your score is saved on this device, but could not reach the leaderboard.");
}

}  // namespace
}  // namespace glimdrop
