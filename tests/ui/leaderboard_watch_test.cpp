// The marks of a board's places and WATCH, against the real leaderboard client over loopback:
// VERIFIED and WATCH only where the server says so, the scores in one column either way, and
// WATCH fetching a place's run, checking it as a log on disk is checked, and handing the replay
// window a file of exactly those bytes; every way that can fail says so in the notice and
// leaves the board as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "network/base64.h"
#include "network/leaderboard_protocol.h"
#include "online_screens_fixture.h"
#include "pointer.h"
#include "replay/run_log_writer.h"
#include "touch.h"
#include "ui/canvas_view.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/downloaded_runs.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/screens/watch_button.h"

using namespace glimdrop;
using nlohmann::json;

namespace {

// What WATCH starts, kept in place of a process; the real launch comes back after the test.
struct LaunchSpy {
    WatchButton::Launch before = WatchButton::launch;
    std::vector<QStringList> launched;
    bool starts = true;
    LaunchSpy() {
        WatchButton::launch = [this](const QString&, const QStringList& arguments) {
            launched.push_back(arguments);
            return starts;
        };
    }
    ~LaunchSpy() { WatchButton::launch = before; }
    LaunchSpy(const LaunchSpy&) = delete;
    LaunchSpy& operator=(const LaunchSpy&) = delete;
};

// A short run of a normal board, as the game writes its log.
std::string a_run_log(int64_t score) {
    RunLog log;
    log.header.game_version = "test";
    log.header.word_list_version = "test";
    log.header.day = 20000;
    log.header.seed = 99;
    log.deltas.assign(120, 16667);
    log.inputs.push_back({10, LoggedInput::Kind::TAP, 3});
    log.result.score = score;
    log.result.words = 1;
    return RunLogWriter::encode(log);
}

QByteArray replay_answer(const std::string& name, int64_t score, const std::string& bytes) {
    return QByteArray::fromStdString(LeaderboardProtocol::replay_answer(name, score, bytes));
}

struct WatchTest : ::testing::Test, test::OnlineScreensFixture {
    LaunchSpy spy;

    ~WatchTest() override { DownloadedRuns::remove_all(); }

    LeaderboardScreen* board_screen() const { return router->current<LeaderboardScreen>(); }
    Panel* card(size_t i) const { return dynamic_cast<Panel*>(board_screen()->leaderboard_list->items().at(i)); }
    std::vector<QStringList> rows() const {
        std::vector<QStringList> out;
        for (UiItem* row : board_screen()->leaderboard_list->items()) out.push_back(texts_under(row));
        return out;
    }
    QString notice() const {
        Label* label = board_screen()->leaderboard_notice;
        return label->isVisible() ? label->text() : QString();
    }
    Button* watch(size_t i) const { return board_screen()->watch_buttons().at(i); }

    // Four places: verified with a kept run, verified without, a plain score with a kept run (a
    // server may keep one), and a plain score.
    static json four_places() {
        return json{{"entries",
                     {{{"name", "Ada"}, {"score", 900}, {"verified", true}, {"replay", true}},
                      {{"name", "Bo"}, {"score", 800}, {"verified", true}, {"replay", false}},
                      {{"name", "Cy"}, {"score", 700}, {"verified", false}, {"replay", true}},
                      {{"name", "Di"}, {"score", 600}}}}};
    }
    // Shows `show`'s board of `entries` and waits for it.
    void open(void (GameManager::*show)(), const json& entries) {
        server.answers.push_back({200, QByteArray::fromStdString(entries.dump())});
        (game.get()->*show)();
        ASSERT_TRUE(settle());
        ASSERT_NE(board_screen(), nullptr);
    }
    std::string replay_path(int64_t rank) const {
        return "/glimdrop-leaderboard/replay/" + std::string(board::name(board_screen()->board())) + "/" +
               std::to_string(game->today()) + "/" + std::to_string(rank);
    }
};

}  // namespace

TEST_F(WatchTest, VerifiedAndWatchStandOnlyWhereTheServerSaysAndTheScoresStayInOneColumn) {
    for (void (GameManager::*show)() :
         {&GameManager::show_daily_leaderboard, &GameManager::show_normal_leaderboard}) {
        open(show, four_places());
        const QString tag = LeaderboardScreen::VERIFIED_TAG;
        const QString caption = WatchButton::CAPTION;
        const std::vector<QStringList> expected = {
            {"#1", "Ada", tag, "900", caption},
            {"#2", "Bo", tag, "800"},
            {"#3", "Cy", "700", caption},
            {"#4", "Di", "600"},
        };
        EXPECT_EQ(rows(), expected);
        const bool watchable[] = {true, false, true, false};
        double right = -1.0;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(watch(i) != nullptr, watchable[i]) << i;
            // A touch target like the screens' other small buttons.
            if (watch(i) != nullptr) {
                EXPECT_GE(watch(i)->width(), WatchButton::MIN_WIDTH) << i;
                EXPECT_GE(watch(i)->height(), WatchButton::MIN_HEIGHT) << i;
            }
            Label* score = nullptr;
            for (Label* label : labels_under(card(i)))
                if (label->text() == QString::number(900 - 100 * int(i))) score = label;
            ASSERT_NE(score, nullptr) << i;
            const double edge = score->mapRectToScene(score->boundingRect()).right();
            if (right < 0.0) right = edge;
            EXPECT_NEAR(edge, right, 0.5) << i;
        }
        // The tag is the text's own mint, its tick drawn in the same colour.
        for (Label* label : labels_under(card(0))) {
            if (label->text() == tag) {
                EXPECT_EQ(label->color(), Palette::MINT);
            }
        }
    }
    // A board without any kept run keeps its rows as they always were: no room for WATCH.
    json plain = four_places();
    for (json& entry : plain["entries"]) entry["replay"] = false;
    open(&GameManager::show_daily_leaderboard, plain);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(watch(i), nullptr) << i;
    EXPECT_EQ(card(3)->items().size(), 3u);
}

TEST_F(WatchTest, WatchFetchesThePlacesRunAndPlaysExactlyThoseBytes) {
    open(&GameManager::show_daily_leaderboard, four_places());
    const std::string bytes = a_run_log(700);
    server.answers.push_back({200, replay_answer("Cy", 700, bytes), true});
    emit watch(2)->clicked();
    ASSERT_TRUE(wait_for_requests(2));
    EXPECT_EQ(server.received.back().method, "GET");
    EXPECT_EQ(server.received.back().path.toStdString(), replay_path(3));
    // On its way: the control says so, and a second press asks for nothing more.
    EXPECT_EQ(watch(2)->caption(), LeaderboardScreen::DOWNLOADING_CAPTION);
    emit watch(2)->clicked();
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received.size(), 2u);

    ASSERT_EQ(spy.launched.size(), 1u);
    const QStringList& arguments = spy.launched.back();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], "--replay");
    QFile file(arguments[1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes);
    EXPECT_EQ(DownloadedRuns::kept(), std::vector<QString>{arguments[1]});
    EXPECT_EQ(watch(2)->caption(), WatchButton::CAPTION);
    EXPECT_EQ(notice(), "");

    // The files go when the game does, and never pile up past a few.
    for (size_t i = 0; i < DownloadedRuns::KEPT + 2; ++i) ASSERT_TRUE(DownloadedRuns::keep(bytes));
    EXPECT_EQ(DownloadedRuns::kept().size(), DownloadedRuns::KEPT);
    EXPECT_FALSE(QFileInfo::exists(arguments[1]));
    const std::vector<QString> kept = DownloadedRuns::kept();
    DownloadedRuns::remove_all();
    for (const QString& path : kept) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(WatchTest, ARunThatCannotBeHadOrPlayedSaysWhyAndLeavesTheBoard) {
    std::string newer = a_run_log(900);
    newer[4] = 2;  // the format version
    std::string cut = a_run_log(900);
    cut.resize(cut.size() / 2);
    const std::string too_large(size_t(LeaderboardProtocol::MAX_REPLAY_BYTES) + 1, 'G');
    struct Case {
        const char* what;
        glimdrop::testing::TestHttpServer::Answer answer;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"no such place", {404, R"({"error":"There is no run to watch there."})"}, "That run is no longer on the board."},
        {"a server failure", {500, ""}, "Could not download that run. Please try again later."},
        {"no answer", {200, "", false, true}, "Could not download that run. Please try again later."},
        {"not JSON", {200, "GDRL garbage"}, "That run came in a form the game cannot play."},
        {"no log in it", {200, R"({"name":"Ada","score":900})"}, "That run came in a form the game cannot play."},
        {"not base64", {200, R"({"name":"Ada","score":900,"replay":"not base64!"})"},
         "That run came in a form the game cannot play."},
        {"past the bound", {200, replay_answer("Ada", 900, too_large)}, "That run is too large to be a game's."},
        {"a cut log", {200, replay_answer("Ada", 900, cut)}, WatchButton::BAD_LOG_TEXT},
        {"bytes of no log", {200, replay_answer("Ada", 900, "hello, world")}, WatchButton::BAD_LOG_TEXT},
        {"a newer game's log", {200, replay_answer("Ada", 900, newer)}, WatchButton::NEWER_LOG_TEXT},
        {"another player's run", {200, replay_answer("Eve", 900, a_run_log(900))}, LeaderboardScreen::BOARD_MOVED_TEXT},
        {"another score", {200, replay_answer("Ada", 950, a_run_log(950))}, LeaderboardScreen::BOARD_MOVED_TEXT},
    };
    open(&GameManager::show_normal_leaderboard, four_places());
    const std::vector<QStringList> board = rows();
    for (const Case& c : cases) {
        server.answers.assign(c.answer.drop ? 4 : 1, c.answer);
        emit watch(0)->clicked();
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(notice().toStdString(), c.notice) << c.what;
        // Above the list, which made room for it.
        Label* said = board_screen()->leaderboard_notice;
        auto* list = dynamic_cast<UiItem*>(board_screen()->leaderboard_list->parentItem());
        ASSERT_NE(list, nullptr);
        EXPECT_LE(said->mapToScene(QPointF(0, said->height())).y(), list->mapToScene(QPointF(0, 0)).y() + 0.5)
            << c.what;
        EXPECT_EQ(rows(), board) << c.what;
        EXPECT_EQ(watch(0)->caption(), WatchButton::CAPTION) << c.what;
    }
    EXPECT_TRUE(spy.launched.empty());
    EXPECT_TRUE(DownloadedRuns::kept().empty());

    // A replay window that cannot be started says so too; the next good run clears the notice.
    spy.starts = false;
    server.answers.assign(1, {200, replay_answer("Ada", 900, a_run_log(900))});
    emit watch(0)->clicked();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), WatchButton::NO_WINDOW_TEXT);
    spy.starts = true;
    server.answers.assign(1, {200, replay_answer("Cy", 700, a_run_log(700))});
    emit watch(2)->clicked();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(spy.launched.size(), 2u);
}

TEST_F(WatchTest, OnlyTheLastWatchPlaysAndNothingPlaysOnceTheBoardIsLeft) {
    open(&GameManager::show_daily_leaderboard, four_places());
    server.answers.push_back({200, replay_answer("Ada", 900, a_run_log(900)), true});
    server.answers.push_back({200, replay_answer("Cy", 700, a_run_log(700)), true});
    emit watch(0)->clicked();
    ASSERT_TRUE(wait_for_requests(2));
    // Another row's WATCH gives up the first run: its control says WATCH again.
    emit watch(2)->clicked();
    ASSERT_TRUE(wait_for_requests(3));
    EXPECT_EQ(watch(0)->caption(), WatchButton::CAPTION);
    EXPECT_EQ(watch(2)->caption(), LeaderboardScreen::DOWNLOADING_CAPTION);
    server.release_held();
    ASSERT_TRUE(settle());
    ASSERT_EQ(spy.launched.size(), 1u);
    QFile file(spy.launched[0][1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), a_run_log(700));

    // Home before the run came: it is not played.
    server.answers.push_back({200, replay_answer("Ada", 900, a_run_log(900)), true});
    emit watch(0)->clicked();
    ASSERT_TRUE(wait_for_requests(4));
    game->show_home();
    discard_pending();
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_EQ(spy.launched.size(), 1u);
}

TEST_F(WatchTest, WatchAnswersTheMouseAndAFingerInTheScrollingList) {
    CanvasView view(&scene);
    router->attach(&view);
    view.resize(QSize(360, 750));
    view.show();
    open(&GameManager::show_daily_leaderboard, four_places());
    const QPointF centre = watch(0)->mapToScene(watch(0)->boundingRect().center());

    server.answers.push_back({200, replay_answer("Ada", 900, a_run_log(900))});
    test::press(view, centre);
    test::release(view, centre);
    ASSERT_TRUE(settle());
    EXPECT_EQ(spy.launched.size(), 1u);

    server.answers.push_back({200, replay_answer("Ada", 900, a_run_log(900))});
    test::Fingers{view}.tap(1, centre);
    ASSERT_TRUE(settle());
    EXPECT_EQ(spy.launched.size(), 2u);
    EXPECT_EQ(server.received.size(), 3u);
}
