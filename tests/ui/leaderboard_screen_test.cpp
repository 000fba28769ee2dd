// Both online boards against the real leaderboard client over loopback: titles and today's
// date, the notice while loading and after, the rows with the first three marked, empty and
// failed boards, a full board, and answers that come after the player has moved on.

#include <gtest/gtest.h>

#include <QDate>

#include "network/leaderboard_protocol.h"
#include "online_screens_fixture.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/scroll_area.h"

using namespace glimdrop;
using nlohmann::json;

namespace {

// The inherited constructors let the fixtures below pass a server address of their own. Tests
// queue answers on the loopback server, open a board and read it back through the helpers here.
struct BoardTest : ::testing::Test, test::OnlineScreensFixture {
    using OnlineScreensFixture::OnlineScreensFixture;
    LeaderboardScreen* board_screen() const { return router->current<LeaderboardScreen>(); }
    // A hidden label reads as an empty string whatever text it still holds, so comparing with ""
    // asks whether the player sees a notice.
    QString notice() const {
        Label* label = board_screen()->leaderboard_notice;
        return label->isVisible() ? label->text() : QString();
    }
    // What each row of the list reads.
    std::vector<QStringList> rows() const {
        std::vector<QStringList> out;
        // The line of an empty board is an item of the list too, so such a board gives one row
        // with one text, while a loading or failed one gives none.
        for (UiItem* row : board_screen()->leaderboard_list->items()) out.push_back(texts_under(row));
        return out;
    }
    // Throws when there is no row i, and gives null when the row is not a Panel.
    Panel* card(size_t i) const { return dynamic_cast<Panel*>(board_screen()->leaderboard_list->items().at(i)); }
    // Days are counted from 1 January 1970, so day 0 reads 1970-01-01 and day 31 reads 1970-02-01.
    static QString today_iso(int64_t day) { return QDate(1970, 1, 1).addDays(day).toString(Qt::ISODate); }
    // Scores rise with the index, so the entries arrive lowest first and the screen has to turn
    // them round: of 12, Player 11 with 110 comes first and Player 0 with 0 last.
    static json board_of(int count) {
        json entries = json::array();
        for (int i = 0; i < count; ++i) entries.push_back({{"name", "Player " + std::to_string(i)}, {"score", 10 * i}});
        return json{{"entries", entries}};
    }
};

struct NoServerBoardTest : BoardTest {
    // A build without a default server, and no setting.
    NoServerBoardTest() : BoardTest("", "") {}
};

struct OfflineBoardTest : BoardTest {
    OfflineBoardTest() : BoardTest("http://leaderboard.glimdrop.example/glimdrop-leaderboard") {}
};

const QStringList EMPTY_BOARD = {"No Daily scores have been posted yet."};
const QStringList EMPTY_NORMAL_BOARD = {"No scores have been posted today yet."};

}  // namespace

TEST_F(BoardTest, EachBoardNamesItselfAndTodayAndLoadsTodaysBoard) {
    struct Case {
        // A pointer to the member function that opens the board, so one loop can put both boards
        // through the same steps.
        void (GameManager::*show)();
        const char* title;
        const char* kind;
        const char* path;
        QStringList empty;
    };
    const Case cases[] = {
        {&GameManager::show_daily_leaderboard, "🏆  DAILY LEADERBOARD", "DAILY CHALLENGE", "daily", EMPTY_BOARD},
        {&GameManager::show_normal_leaderboard, "🏆  TODAY'S HIGH SCORES", "NORMAL PLAY • BEST SCORE PER PLAYER",
         "normal", EMPTY_NORMAL_BOARD},
    };
    const int64_t day = game->today();
    for (const Case& c : cases) {
        // The last value holds the answer back until release_held(), which leaves time to check
        // the loading notice and the empty list.
        server.answers.push_back({200, R"({"entries":[]})", true});
        (game.get()->*c.show)();
        ASSERT_NE(board_screen(), nullptr);
        const QStringList texts = screen_texts();
        EXPECT_TRUE(texts.contains(c.title)) << c.title;
        EXPECT_TRUE(texts.contains(QString(c.kind) + "  •  " + today_iso(day))) << c.kind;
        EXPECT_EQ(notice(), "Loading scores…");
        EXPECT_TRUE(rows().empty());
        // The list of received requests grows over both cases, so the wait is for one more than
        // there are now, not for a fixed number.
        ASSERT_TRUE(wait_for_requests(server.received.size() + 1));
        EXPECT_EQ(server.received.back().method, "GET");
        EXPECT_EQ(server.received.back().path.toStdString(),
                  std::string("/glimdrop-leaderboard/") + c.path + "/" + std::to_string(day));
        // An empty board: the line of its own kind (nobody played today), and the notice cleared.
        server.release_held();
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice(), "");
        EXPECT_EQ(rows(), std::vector<QStringList>{c.empty});
    }
    emit button("BACK TO HOME")->clicked();
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

TEST_F(BoardTest, ALoadedBoardShowsOneCardPerPlayerHighestFirstWithTheFirstThreeMarked) {
    // Twelve entries in no order, one without a name, one that is not an entry at all.
    json entries = json::array();
    for (int score : {300, 1200, 50, 900, 700, 1100, 20, 600, 800, 400, 1000}) {
        entries.push_back({{"name", "P" + std::to_string(score)}, {"score", score}});
    }
    // Has to come before the push below only in reading order; index 5 counts from the first
    // score, 300. Without a name the player is shown as Word Builder.
    entries[5].erase("name");  // the 1100
    // A bare string is not dropped: it becomes a Word Builder with 0 points and so lands in the
    // last place, #12.
    entries.push_back("not an entry");
    server.answers.push_back({200, QByteArray::fromStdString(json{{"entries", entries}}.dump())});
    game->show_normal_leaderboard();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), "");
    const std::vector<QStringList> expected = {
        {"#1", "P1200", "1200"}, {"#2", "Word Builder", "1100"}, {"#3", "P1000", "1000"}, {"#4", "P900", "900"},
        {"#5", "P800", "800"},   {"#6", "P700", "700"},          {"#7", "P600", "600"},   {"#8", "P400", "400"},
        {"#9", "P300", "300"},   {"#10", "P50", "50"},           {"#11", "P20", "20"},    {"#12", "Word Builder", "0"},
    };
    EXPECT_EQ(rows(), expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool marked = i < 3;
        EXPECT_EQ(card(i)->style().fill, marked ? QColor(0x40, 0x31, 0x1c) : QColor(0x17, 0x28, 0x44)) << i;
        // The labels of an unmarked row come as place, name, score. The place is gold for the
        // first three only, the score in all rows.
        const std::vector<Label*> labels = labels_under(card(i));
        EXPECT_EQ(labels.at(0)->color(), marked ? Palette::GOLD : Palette::MUTED_TEXT) << i;
        EXPECT_EQ(labels.at(2)->color(), Palette::GOLD) << i;
    }
}

TEST_F(BoardTest, AFailedLoadSaysOnlyThatNotThatNobodyPlayed) {
    struct Case {
        glimdrop::testing::TestHttpServer::Answer answer;
        const char* notice;
    };
    // The 500 carries a readable board on purpose: the status decides, so Ghost must not appear.
    const Case cases[] = {
        {{500, R"({"entries":[{"name":"Ghost","score":9}]})"}, "Could not load today's leaderboard."},
        {{404, ""}, "Could not load today's leaderboard."},
        {{200, "", false, true}, "Could not load today's leaderboard."},  // closed without an answer
        {{200, "this is not json"}, ""},                                  // an unreadable board is an empty one
    };
    for (const Case& c : cases) {
        // A closed connection may be tried again, so the drop is queued four times. assign() also
        // throws away what the case before left unused.
        server.answers.assign(c.answer.drop ? 4 : 1, c.answer);
        game->show_daily_leaderboard();
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice(), c.notice) << c.answer.status;
        // An empty notice marks the case that counts as loaded. Only that one may show the line
        // about no scores; after a failure nobody knows whether anyone played, so the list stays
        // empty.
        const bool failed = !std::string(c.notice).empty();
        EXPECT_EQ(rows(), failed ? std::vector<QStringList>{} : std::vector<QStringList>{EMPTY_BOARD})
            << c.answer.status;
    }
}

TEST_F(OfflineBoardTest, ABoardThatCannotBeAskedForSaysSoAtOnce) {
    game->show_normal_leaderboard();
    // Read without settle(): the refusal has to be on screen as soon as the call returns, with no
    // request left running.
    EXPECT_EQ(notice(), "Could not contact the leaderboard.");
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(service->is_busy());
}

TEST_F(NoServerBoardTest, WithoutAServerTheBoardIsEmptyAndTheNoticeSaysWhy) {
    game->show_daily_leaderboard();
    EXPECT_EQ(notice(), "Connect a leaderboard server to see scores from every player.");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(server.received.empty());
}

TEST_F(BoardTest, ThePlayersOwnRowIsMarkedOnBothBoardsOnceTheNameIsTheirs) {
    // Twelve players give Player 1, Player 10 and Player 11, so a comparison by prefix would mark
    // three rows instead of one.
    const std::string board = board_of(12).dump();
    // Which cards carry the mark: a border in mint and the tag.
    auto marked = [this] {
        std::vector<size_t> out;
        for (size_t i = 0; i < rows().size(); ++i) {
            // Border and tag are read separately and must agree on each row, so a row with only
            // half of the mark fails even where no mark is expected.
            const bool bordered = card(i)->style().border_width > 0.0;
            const bool tagged = rows()[i].contains(LeaderboardScreen::OWN_ENTRY_TAG);
            EXPECT_EQ(bordered, tagged) << i;
            if (bordered) {
                EXPECT_EQ(card(i)->style().border, Palette::MINT) << i;
                EXPECT_EQ(card(i)->style().border_width, LeaderboardScreen::OWN_ENTRY_BORDER) << i;
                out.push_back(i);
            }
        }
        return out;
    };
    for (void (GameManager::*show)() :
         {&GameManager::show_daily_leaderboard, &GameManager::show_normal_leaderboard}) {
        // A generated name is not yet the player's own on the server: nothing is marked, even
        // when a row reads the same.
        game->saves.record_for_fixtures()["player_name"] = "Player 1";
        game->saves.record_for_fixtures()["player_name_auto"] = true;
        server.answers.push_back({200, QByteArray::fromStdString(board)});
        (game.get()->*show)();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(marked().empty());

        // The chosen name: its one row, and not the rows that merely start with it.
        game->saves.set_player_name("  Player 1 ");
        // The name was set with spaces around it, and still has to match the row that has none.
        server.answers.push_back({200, QByteArray::fromStdString(board)});
        (game.get()->*show)();
        ASSERT_TRUE(settle());
        // Stops here on a wrong count, because the operator[] used below does not check its index.
        ASSERT_EQ(rows().size(), 12u);
        // Player 1 has 10 points and only Player 0 has fewer, so the row is the eleventh, index
        // 10.
        EXPECT_EQ(marked(), std::vector<size_t>{10});  // highest first: Player 11 is #1
        // The tag stands between name and score, which moves the score of a marked row from the
        // third text to the fourth.
        EXPECT_EQ(rows()[10], (QStringList{"#11", "Player 1", LeaderboardScreen::OWN_ENTRY_TAG, "10"}));
        EXPECT_EQ(rows()[1], (QStringList{"#2", "Player 10", "100"}));

        // A name nobody on the board has: nothing marked.
        game->saves.set_player_name("Somebody Else");
        server.answers.push_back({200, QByteArray::fromStdString(board)});
        (game.get()->*show)();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(marked().empty());
    }
}

TEST_F(BoardTest, AServersNamesStayWithinTheirCellsAndImpossibleScoresAreLeftOut) {
    const std::string long_name(80, 'W');
    // Of the five, 1e300 and -4 are left out whole, and the places are counted over the rest: Nova
    // is #3, not #5.
    const json entries = json::array({
        {{"name", long_name}, {"score", 50}},
        {{"name", "Zoë"}, {"score", 1e300}},
        {{"name", "Below"}, {"score", -4}},
        {{"name", "Three\nline\nname"}, {"score", 40}},
        {{"name", "Nova"}, {"score", 30}},
    });
    server.answers.push_back({200, QByteArray::fromStdString(json{{"entries", entries}}.dump())});
    game->show_normal_leaderboard();
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[2], (QStringList{"#3", "Nova", "30"}));
    // Nova needs neither cutting nor a second line, so the height of that name is the measure for
    // the two above.
    const double one_line = labels_under(card(2)).at(1)->height();
    for (size_t i = 0; i < 2; ++i) {
        const std::vector<Label*> labels = labels_under(card(i));
        Label* name = labels.at(1);
        Label* score = labels.at(2);
        EXPECT_TRUE(name->shown_text().endsWith("…")) << i;
        // Cut, not over the score, nor taller than a row of one line.
        const QRectF drawn = name->mapRectToScene(name->boundingRect());
        // Each label has coordinates of its own, so both are mapped to the scene before their
        // edges are compared.
        EXPECT_LE(drawn.right(), score->mapRectToScene(score->boundingRect()).left() + 2.0) << i;
        EXPECT_LE(name->height(), one_line + 0.5) << i;
    }
    // chopped(1) takes off the ellipsis; what remains must be the beginning of the name the server
    // sent.
    EXPECT_TRUE(QString::fromStdString(long_name).startsWith(labels_under(card(0)).at(1)->shown_text().chopped(1)));
    // A name with line breaks is cut after its first line, even though that line alone would fit.
    EXPECT_EQ(labels_under(card(1)).at(1)->shown_text(), "Three…");
}

TEST_F(BoardTest, AFullBoardScrollsAndLeavesTheWayHomeOnScreen) {
    server.answers.push_back({200, QByteArray::fromStdString(board_of(60).dump())});
    game->show_daily_leaderboard();
    ASSERT_TRUE(settle());
    // Only 50 of the 60 are shown. The best come first although they were sent last, so the cut
    // has to follow the sorting.
    ASSERT_EQ(rows().size(), 50u);
    EXPECT_EQ(rows().front(), (QStringList{"#1", "Player 59", "590"}));
    Button* back = button("BACK TO HOME");
    ASSERT_NE(back, nullptr);
    const QRectF on_canvas = back->mapRectToScene(back->boundingRect());
    EXPECT_LE(on_canvas.bottom(), ScreenKit::CANVAS_HEIGHT);
    EXPECT_GE(on_canvas.top(), 0.0);
    // The list sits inside the scroll area; a positive max_scroll() means the rows are taller than
    // the view and did not push the button down.
    auto* area = dynamic_cast<ScrollArea*>(board_screen()->leaderboard_list->parentItem());
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->max_scroll(), 0.0);
}

TEST_F(BoardTest, ALateAnswerChangesNothing) {
    // Left for home before the answer.
    server.answers.push_back({200, QByteArray::fromStdString(board_of(3).dump()), true});
    game->show_daily_leaderboard();
    // The request must have reached the server before the player leaves, or there would be no late
    // answer to test.
    ASSERT_TRUE(wait_for_requests(1));
    game->show_home();
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_FALSE(screen_texts().contains("Player 2"));

    // The other board opened at once: the first load is abandoned, only the second answers.
    server.answers.push_back({200, QByteArray::fromStdString(board_of(5).dump()), true});
    // The two held boards differ in size, so the rows at the end tell which load filled the
    // screen: five would be the abandoned one, two the right one.
    server.answers.push_back({200, QByteArray::fromStdString(board_of(2).dump()), true});
    game->show_daily_leaderboard();
    // The count includes the request of the first part, so these two loads are numbers 2 and 3.
    ASSERT_TRUE(wait_for_requests(2));
    game->show_normal_leaderboard();
    ASSERT_TRUE(wait_for_requests(3));
    discard_pending();
    server.release_held();
    ASSERT_TRUE(settle());
    ASSERT_NE(board_screen(), nullptr);
    EXPECT_EQ(board_screen()->board(), Board::NORMAL);
    EXPECT_EQ(rows(), (std::vector<QStringList>{{"#1", "Player 1", "10"}, {"#2", "Player 0", "0"}}));
    EXPECT_EQ(notice(), "");
}
