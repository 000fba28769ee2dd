// The game's records screens against the real leaderboard server, its own process on loopback
// over SQLite: a name chosen on the profile and refused in the server's own words once another
// player holds it, a finished run shown under that name on today's normal board, and an empty
// daily board.
#include <ctime>
#include <memory>

#include "../ui/game_screen_fixture.h"
#include <QFile>

#include "app/leaderboard_link.h"
#include "network/base64.h"
#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "run_maker.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
#include "server_test_support.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/screens/player_profile_screen.h"
#include "ui/screens/downloaded_runs.h"
#include "ui/screens/watch_button.h"
#include "ui/text_field.h"
#include "wait_until.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace glimdrop::testing {
namespace {

QStringList texts_under(QGraphicsItem* item) {
    QStringList out;
    if (auto* label = dynamic_cast<Label*>(item); label && label->isVisible()) out << label->text();
    for (QGraphicsItem* child : item->childItems()) out << texts_under(child);
    return out;
}

struct ScreensAgainstServer : ::testing::Test, test::GameScreenFixture {
    std::unique_ptr<ServerUnderTest> server;
    std::string url;
    QtHttpTransport transport;
    std::unique_ptr<LeaderboardService> service;
    std::unique_ptr<LeaderboardLink> link;

    ScreensAgainstServer() {
        // The server's today is the UTC day.
        clock.unix_seconds = double(std::time(nullptr));
        clock.offset_minutes = 0;
        server = std::make_unique<ServerUnderTest>("sqlite");
        url = "http://127.0.0.1:" + std::to_string(server->port()) + BASE;
        service = std::make_unique<LeaderboardService>();
        const std::string setting = url;
        service->attach(&transport, [setting] { return setting; });
        link = std::make_unique<LeaderboardLink>(*game, *service);
    }
    ~ScreensAgainstServer() override {
        link.reset();
        service.reset();
    }
    bool settle() {
        return wait_until([this] { return !service->is_busy(); }, 30000);
    }
    PlayerProfileScreen* profile() const { return router->current<PlayerProfileScreen>(); }
    void save_name(const QString& name) {
        game->show_player_profile();
        profile()->player_name_input->set_text(name);
        profile()->_save_player_name();
    }
    std::vector<QStringList> board_rows() const {
        std::vector<QStringList> out;
        for (UiItem* row : router->current<LeaderboardScreen>()->leaderboard_list->items())
            out.push_back(texts_under(row));
        return out;
    }
};

TEST_F(ScreensAgainstServer, NamesRunsAndBoardsOfTheRealServer) {
    ASSERT_TRUE(server->ready()) << server->process().stderr_text();

    // The profile: the name is the player's once the server says so, and home follows.
    save_name("Nova Fox");
    ASSERT_TRUE(settle());
    ASSERT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_EQ(game->saves.player_name(), "Nova Fox");
    EXPECT_FALSE(game->saves.is_using_generated_name());

    // Another player holds a name: the profile says so in the server's own words.
    {
        QtHttpTransport rival_transport;
        LeaderboardService rival;
        bool answered = false;
        rival.player_name_saved = [&answered](bool, const std::string&) { answered = true; };
        const std::string setting = url;
        rival.attach(&rival_transport, [setting] { return setting; });
        rival.save_player_name(NamePayload{player_id(7), "Swift Otter"});
        ASSERT_TRUE(wait_until([&answered] { return answered; }, 30000));
    }
    save_name("Swift Otter");
    ASSERT_TRUE(settle());
    ASSERT_NE(profile(), nullptr);
    EXPECT_EQ(profile()->player_name_notice->text(), "That name is already taken. Please try another.");
    EXPECT_FALSE(profile()->player_name_save->is_disabled());
    EXPECT_EQ(game->saves.player_name(), "Nova Fox");

    // A finished normal run, then today's normal board shows it under the chosen name.
    run_with({2, 1});
    pass(40.0);  // a run of 40 s with three words: one the server believes
    game->run().arrange([&](RunSetup& s) {
        s.words_made = 3;
        s.score = 730;
    });
    end_run();
    ASSERT_TRUE(settle());
    // That run was laid out by hand, so its log does not replay to it: the server refuses the
    // score, and the notice says it stayed on this device.
    EXPECT_EQ(game->score_submission, GameManager::SubmissionOutcome::FAILED);
    // Posted as a plain score (a server that takes those), it shows under the chosen name.
    TestClient plain(server->port());
    const std::string id = game->saves.record()["player_id"].get<std::string>();
    ASSERT_EQ(
        plain.post(board_path("normal", game->today()), score_body(id, "Nova Fox", 730, false, 3, 40)).status,
        200u);
    game->show_normal_leaderboard();
    ASSERT_TRUE(settle());
    EXPECT_EQ(router->current<LeaderboardScreen>()->leaderboard_notice->isVisible(), false);
    // The player's own row, marked as theirs.
    EXPECT_EQ(board_rows(), (std::vector<QStringList>{{"#1", "Nova Fox", "YOU", "730"}}));

    // Nobody has played today's Daily Challenge.
    game->show_daily_leaderboard();
    ASSERT_TRUE(settle());
    EXPECT_EQ(board_rows(), (std::vector<QStringList>{{"No Daily scores have been posted yet."}}));
}

TEST_F(ScreensAgainstServer, DeleteMyOnlineScoresLeavesNothingOfThePlayerOnTheServer) {
    ASSERT_TRUE(server->ready()) << server->process().stderr_text();
    save_name("Gone Soon");
    ASSERT_TRUE(settle());
    run_with({2, 1});
    pass(40.0);
    game->run().arrange([&](RunSetup& s) {
        s.words_made = 3;
        s.score = 520;
    });
    end_run();
    ASSERT_TRUE(settle());
    // A run laid out by hand does not replay to its score: it goes up as a plain score.
    TestClient plain(server->port());
    const std::string id = game->saves.record()["player_id"].get<std::string>();
    ASSERT_EQ(
        plain.post(board_path("normal", game->today()), score_body(id, "Gone Soon", 520, false, 3, 40)).status,
        200u);
    game->show_normal_leaderboard();
    ASSERT_TRUE(settle());
    ASSERT_EQ(board_rows().size(), 1u);

    game->show_player_profile();
    emit profile()->online_scores_delete->clicked();
    emit profile()->online_scores_delete->clicked();
    ASSERT_TRUE(settle());
    EXPECT_EQ(profile()->player_name_notice->text(), PlayerProfileScreen::DELETED_TEXT);
    game->show_normal_leaderboard();
    ASSERT_TRUE(settle());
    EXPECT_EQ(board_rows(), (std::vector<QStringList>{{LeaderboardScreen::EMPTY_NORMAL_BOARD_TEXT}}));
    // The name is free again: another player takes it.
    TestClient other(server->port());
    EXPECT_EQ(other.post(BASE + "/profile", name_body(player_id(8), "Gone Soon")).status, 200u);
}

TEST_F(ScreensAgainstServer, TodaysBestDailyIsWatchedFromTheDailyBoard) {
    ASSERT_TRUE(server->ready()) << server->process().stderr_text();
    // Another player's Daily Challenge of today, with its log, and a plain score below it.
    RunMaker maker;
    const RunLog best = maker.daily(game->today(), 3);
    ASSERT_GT(best.result.words, 0);
    ScorePayload payload{player_id(5), "Bramble Owl", best.result.score, best.result.words,
                         best.result.duration_seconds, best.result.featured_found,
                         Base64::encode(RunLogWriter::encode(best))};
    TestClient other(server->port());
    ASSERT_EQ(other.post(board_path("daily", game->today()), LeaderboardProtocol::score_body(payload)).status,
              200u);
    ASSERT_EQ(other.post(board_path("daily", game->today()), score_body(player_id(6), "Quill", 1, true, 1, 170))
                  .status,
              200u);

    struct LaunchSpy {
        WatchButton::Launch before = WatchButton::launch;
        std::vector<QStringList> launched;
        LaunchSpy() {
            WatchButton::launch = [this](const QString&, const QStringList& arguments) {
                launched.push_back(arguments);
                return true;
            };
        }
        ~LaunchSpy() {
            WatchButton::launch = before;
            DownloadedRuns::remove_all();
        }
    } spy;
    game->show_daily_leaderboard();
    ASSERT_TRUE(settle());
    const QString score = QString::number(best.result.score);
    EXPECT_EQ(board_rows(), (std::vector<QStringList>{
                                {"#1", "Bramble Owl", LeaderboardScreen::VERIFIED_TAG, score, WatchButton::CAPTION},
                                {"#2", "Quill", "1"}}));
    LeaderboardScreen* board = router->current<LeaderboardScreen>();
    ASSERT_NE(board->watch_buttons().at(0), nullptr);
    EXPECT_EQ(board->watch_buttons().at(1), nullptr);
    emit board->watch_buttons().at(0)->clicked();
    ASSERT_TRUE(settle());
    ASSERT_EQ(spy.launched.size(), 1u) << board->leaderboard_notice->text().toStdString();
    ASSERT_EQ(spy.launched[0].size(), 2);
    EXPECT_EQ(spy.launched[0][0], "--replay");
    // The window is handed today's best run, as it was played.
    const RunLogReader::Reading reading = RunLogReader::read_file(spy.launched[0][1].toStdString());
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, best);
}

}  // namespace
}  // namespace glimdrop::testing
