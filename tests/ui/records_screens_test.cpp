// MY TOP 10 and the achievements: what each place and each card shows for the save record as it
// stands, older and damaged forms of the record included.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>

#include "../dictionary/temp_folder.h"
#include "online_screens_fixture.h"
#include "persistence/run_log_store.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/records_screen.h"
#include "ui/screens/watch_button.h"
#include "ui/scroll_area.h"

using namespace glimdrop;
using nlohmann::json;

namespace {

// Both helpers search the scene afresh on each call rather than asking a screen object, so they
// serve MY TOP 10 and the achievements alike.
struct RecordsTest : ::testing::Test, test::GameScreenFixture {
    // The rows of the scrolling column on show, in order.
    std::vector<UiItem*> rows() const {
        // Qt lists the topmost item first, and the first scroll area found is taken. With none the
        // result is empty: rows().at(0) then throws, but back() would be undefined.
        for (QGraphicsItem* item : scene.items())
            if (auto* area = dynamic_cast<ScrollArea*>(item); area && area->scene()) return area->content()->items();
        return {};
    }
    // The cards among the rows (the rounded panels that are not buttons).
    std::vector<Panel*> cards() const {
        std::vector<Panel*> out;
        for (UiItem* row : rows())
            if (auto* panel = dynamic_cast<Panel*>(row); panel && !dynamic_cast<Button*>(row)) out.push_back(panel);
        return out;
    }
};

const QString DASH = QStringLiteral("—");
// An empty place and a run with no word, word count or duration share this detail. Only the score
// tells them apart: a dash for the first, a number such as 2400 for the second.
const QString EMPTY_DETAIL = QStringLiteral("—  •  0 words  •  00:00");

}  // namespace

TEST_F(RecordsTest, TenPlacesAlwaysAndTheFirstThreeMarked) {
    // 1315.0 is a floating-point JSON number and must still read 1315. A missing longest word and
    // an empty one both come out as a dash.
    game->saves.record_for_fixtures()["recent_scores"] = json::array({
        {{"score", 4820}, {"longest_word", "starlight"}, {"words", 41}, {"duration", 3725}},
        {{"score", 1315.0}, {"words", 17}, {"duration", 248}},  // no longest word at all
        {{"score", 60}, {"longest_word", ""}, {"words", 1}, {"duration", 12}},
    });
    game->show_scores();
    ASSERT_NE(router->current<RecordsScreen>(), nullptr);
    EXPECT_EQ(test::OnlineScreensFixture::texts_under(rows().at(0)), QStringList{"TOP 10 SCORES"});
    EXPECT_EQ(test::OnlineScreensFixture::texts_under(rows().at(1)), QStringList{"YOUR BEST RUNS"});

    const std::vector<Panel*> places = cards();
    ASSERT_EQ(places.size(), 10u);
    // Durations are in seconds, and minutes are not carried into hours: 3725 is 62 × 60 + 5, shown
    // as 62:05, and 248 is 4 × 60 + 8, shown as 04:08. The word is put in capitals.
    const QStringList expected[] = {
        {"#1", "4820", "STARLIGHT  •  41 words  •  62:05"},
        {"#2", "1315", "—  •  17 words  •  04:08"},
        {"#3", "60", "—  •  1 words  •  00:12"},
    };
    for (size_t i = 0; i < places.size(); ++i) {
        const QStringList texts = test::OnlineScreensFixture::texts_under(places[i]);
        const QString rank = QStringLiteral("#%1").arg(i + 1);
        if (i < 3)
            EXPECT_EQ(texts, expected[i]);
        else
            EXPECT_EQ(texts, (QStringList{rank, DASH, EMPTY_DETAIL})) << i;
        const Label* rank_label = test::OnlineScreensFixture::labels_under(places[i]).at(0);
        EXPECT_EQ(rank_label->color(), i < 3 ? Palette::GOLD : Palette::MUTED_TEXT) << i;
        EXPECT_EQ(places[i]->style().fill, i < 3 ? QColor(0x24, 0x3a, 0x59) : QColor(0x1d, 0x2d, 0x45)) << i;
        EXPECT_FALSE(places[i]->acceptedMouseButtons() & Qt::LeftButton);
    }
    EXPECT_EQ(dynamic_cast<Button*>(rows().back())->caption(), "BACK TO HOME");
    emit dynamic_cast<Button*>(rows().back())->clicked();
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

// places() is called on a bare record, so no scene or fixture is needed. Each case lists only its
// filled places; the loop at the end expects DASH and EMPTY_DETAIL for the rest.
TEST(RecordsPlaces, EveryFormOfTheListShowsTenPlaces) {
    struct Case {
        const char* what;
        json save;
        std::vector<std::pair<QString, QString>> shown;  // the places that are not empty
    };
    json fourteen = json::array();
    std::vector<std::pair<QString, QString>> best_ten;
    // Scores run from 1400 down to 100, already best first. The ten expected are i = 14 to 5, so
    // the last place is 500 with 5 words, and 400 and below drop off.
    for (int i = 14; i >= 1; --i) {
        fourteen.push_back({{"score", i * 100}, {"longest_word", "OAK"}, {"words", i}});
        if (i > 4) best_ten.emplace_back(QString::number(i * 100), QStringLiteral("OAK  •  %1 words  •  00:00").arg(i));
    }
    // Elements that are neither numbers nor objects are skipped without leaving a gap: of the five
    // mixed elements, 700 takes place one and 450 place two. An empty object still counts as a
    // run, with score 0, and a duration of -75 shows as 00:00.
    const Case cases[] = {
        {"no list at all", json::object(), {}},
        {"an empty list", {{"recent_scores", json::array()}}, {}},
        {"a list that is not a list", {{"recent_scores", "900"}}, {}},
        {"bare numbers of the older form",
         {{"recent_scores", json::array({2400, 1730.0, 905})}},
         {{"2400", EMPTY_DETAIL}, {"1730", EMPTY_DETAIL}, {"905", EMPTY_DETAIL}}},
        {"entries among elements that are neither",
         {{"recent_scores",
           json::array({"junk", {{"score", 700}, {"longest_word", "FERN"}, {"words", 3}}, nullptr, 450, true})}},
         {{"700", "FERN  •  3 words  •  00:00"}, {"450", EMPTY_DETAIL}}},
        {"an entry missing its numbers", {{"recent_scores", json::array({json::object()})}}, {{"0", EMPTY_DETAIL}}},
        {"a negative length",
         {{"recent_scores", json::array({{{"score", 5}, {"duration", -75}}})}},
         {{"5", EMPTY_DETAIL}}},
        {"more than ten", {{"recent_scores", fourteen}}, best_ten},
    };
    for (const Case& c : cases) {
        const auto places = RecordsScreen::places(c.save);
        for (size_t i = 0; i < places.size(); ++i) {
            const auto expected = i < c.shown.size() ? c.shown[i] : std::make_pair(DASH, EMPTY_DETAIL);
            EXPECT_EQ(places[i].score, expected.first) << c.what << ", place " << i + 1;
            EXPECT_EQ(places[i].detail, expected.second) << c.what << ", place " << i + 1;
        }
    }
}

TEST_F(RecordsTest, AchievementsInTheCatalogueOrderWithProgressReadWhenShown) {
    const QStringList titles = {"WORDSMITH",   "LEXICON LEGEND", "COMBO MASTER", "COMBO TITAN",  "DEMOLITION",
                                "ICE BREAKER", "DAILY REGULAR",  "WEEKLONG",     "MEDAL CABINET"};
    // The progress text is the last label on a card, while the title is the one at index 1; the
    // checks below rely on both positions.
    auto statuses = [this] {
        QStringList out;
        for (Panel* card : cards()) out << test::OnlineScreensFixture::labels_under(card).back()->text();
        return out;
    };
    // A damaged stats record is repaired on the way; an older save's combo record still counts.
    game->saves.record_for_fixtures()["achievement_stats"] = "broken";
    // A combo of 4 is enough for COMBO MASTER and leaves COMBO TITAN at 4 / 5, while the
    // achievements that rest on the unreadable stats start from zero.
    game->saves.record_for_fixtures()["highest_combo"] = 4;
    game->show_achievements();
    ASSERT_NE(router->current<AchievementsScreen>(), nullptr);
    ASSERT_EQ(cards().size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(test::OnlineScreensFixture::texts_under(cards()[size_t(i)]).at(1), titles[i]);
    EXPECT_EQ(statuses(),
              (QStringList{"0 / 7", "0 / 10", "UNLOCKED ✦", "4 / 5", "0 / 10", "0 / 10", "0 / 3", "0 / 7", "0 / 3"}));

    // Progress made since: a ten-letter word, a target reached exactly, two kinds of medal.
    game->saves.record_for_fixtures()["longest_word"] = "STARLIGHTS";
    // The whole stats object is replaced, so a count it leaves out reads as zero and DEMOLITION
    // stays at 0 / 10. A streak of 6 passes DAILY REGULAR's 3 and shows as 6 / 7 for WEEKLONG.
    // Medals count by kind: three bronze and one gold make 2 / 3, not 4.
    game->saves.record_for_fixtures()["achievement_stats"] = {
        {"freeze_used", 10}, {"best_daily_streak", 6}, {"bronze_medals", 3}, {"gold_medals", 1}};
    game->show_achievements();
    EXPECT_EQ(statuses(), (QStringList{"UNLOCKED ✦", "UNLOCKED ✦", "UNLOCKED ✦", "4 / 5", "0 / 10", "UNLOCKED ✦",
                                       "UNLOCKED ✦", "6 / 7", "2 / 3"}));
    const Label* wordsmith = test::OnlineScreensFixture::labels_under(cards()[0]).at(1);
    EXPECT_EQ(wordsmith->color(), Palette::GOLD);

    Button* back = dynamic_cast<Button*>(rows().back());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(test::OnlineScreensFixture::texts_under(back),
              (QStringList{"⌂", "BACK TO HOME", "Keep building your collection"}));
    emit back->clicked();
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

// WATCH on the rows whose run has a kept log, and on no other.
TEST_F(RecordsTest, WatchStandsOnTheRowsWhoseRunsHaveAKeptLog) {
    glimdrop::testing::TempFolder data;
    RunLogStore store(data.path() / RunLogStore::FOLDER);
    game->saves.record_for_fixtures()["recent_scores"] = json::array({
        {{"score", 4820}, {"longest_word", "STARLIGHT"}, {"words", 41}, {"duration", 3725}},
        {{"score", 1315}, {"longest_word", "QUARTZ"}, {"words", 17}, {"duration", 248}},
        {{"score", 60}, {"longest_word", "CAT"}, {"words", 1}, {"duration", 12}},
    });
    RunLog kept;
    kept.result = {1315, 17, 248, false, "QUARTZ", 3};
    RunLog other = kept;
    other.result.longest_word = "QUARTS";  // no row of the list: not kept
    std::vector<RunLogStore::TopTenKey> top_ten;
    for (const json& row : game->saves.record()["recent_scores"])
        top_ten.push_back({row["score"], row["words"], row["duration"], row["longest_word"]});
    store.keep_normal(kept, top_ten);
    store.keep_normal(other, top_ten);
    game->run_logs = &store;
    game->show_scores();
    const std::vector<Panel*> places = cards();
    ASSERT_EQ(places.size(), 10u);
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(test::OnlineScreensFixture::texts_under(places[i]).contains("▶ WATCH"), i == 1) << i;
    // The game belongs to the fixture and outlives the local store, so the pointer is cleared
    // before the store is destroyed.
    game->run_logs = nullptr;
}

// WATCH on a row of MY TOP 10 and on a row of the daily history opens that row's log in a
// replay window: this game's program with --replay and the log's file, and nothing else.
TEST_F(RecordsTest, WatchOpensTheRowsOwnLogInAReplayWindow) {
    glimdrop::testing::TempFolder data;
    RunLogStore store(data.path() / RunLogStore::FOLDER);
    game->saves.record_for_fixtures()["recent_scores"] = json::array({
        {{"score", 4820}, {"longest_word", "STARLIGHT"}, {"words", 41}, {"duration", 3725}},
        {{"score", 1315}, {"longest_word", "QUARTZ"}, {"words", 17}, {"duration", 248}},
    });
    std::vector<RunLogStore::TopTenKey> top_ten;
    for (const json& row : game->saves.record()["recent_scores"])
        top_ten.push_back({row["score"], row["words"], row["duration"], row["longest_word"]});
    RunLog best;
    best.header.seed = 77;
    best.result = {4820, 41, 3725, false, "STARLIGHT", 5};
    RunLog second = best;
    second.header.seed = 78;
    second.result = {1315, 17, 248, false, "QUARTZ", 3};
    // Kept in the reverse of the table's order, so picking logs by the order they were kept would
    // open the wrong one.
    store.keep_normal(second, top_ten);
    store.keep_normal(best, top_ten);
    // Read once, so that the days recorded, kept and looked up at the end agree even if the date
    // should change meanwhile.
    const int64_t today = game->today();
    for (const int64_t day : {today - 2, today - 1}) {
        // The record and the log of a day carry the same score. It varies with the day: 20000
        // gives 901 and 20001 gives 902, so the two days differ.
        game->saves.record_daily(day, 900 + day % 7, "BRONZE", "wallowed", false);
        RunLog daily;
        daily.header.kind = RunLogHeader::BoardKind::DAILY;
        daily.header.day = day;
        daily.result = {900 + day % 7, 9, 180, false, "TEA", 1};
        store.keep_daily(daily, today);
    }
    game->run_logs = &store;

    // What WATCH starts, kept in place of a process; the real launch comes back after the test.
    struct LaunchSpy {
        WatchButton::Launch before = WatchButton::launch;
        std::vector<std::pair<QString, QStringList>> launched;
        LaunchSpy() {
            WatchButton::launch = [this](const QString& program, const QStringList& arguments) {
                launched.emplace_back(program, arguments);
                return true;
            };
        }
        // Runs on the early return from a failed ASSERT as well, so later tests get the earlier
        // hook back.
        ~LaunchSpy() { WatchButton::launch = before; }
    } spy;
    auto& launched = spy.launched;
    auto watch_buttons = [this] {
        std::vector<Button*> out;
        // The scene lists items by stacking order, not by position, so the sort by scene y is what
        // makes index 0 the uppermost row.
        for (QGraphicsItem* item : scene.items())
            if (auto* b = dynamic_cast<Button*>(item); b && b->scene() && b->caption() == "▶ WATCH") out.push_back(b);
        // Top to bottom, as the rows stand.
        std::sort(out.begin(), out.end(), [](Button* a, Button* b) { return a->scenePos().y() < b->scenePos().y(); });
        return out;
    };
    auto file_of = [](const std::optional<std::filesystem::path>& log) {
        // A missing log becomes an empty string instead of an error. Two empty strings would
        // compare equal, so the test also checks that the first file launched exists.
        return QString::fromStdString(log.value_or(std::filesystem::path()).string());
    };

    game->show_scores();
    std::vector<Button*> top = watch_buttons();
    ASSERT_EQ(top.size(), 2u);
    // The second row is pressed first, so launched[0] belongs to top[1] and launched[1] to top[0].
    emit top[1]->clicked();
    emit top[0]->clicked();
    ASSERT_EQ(launched.size(), 2u);
    const QString program = QCoreApplication::applicationFilePath();
    EXPECT_EQ(launched[0], std::make_pair(program, QStringList{"--replay", file_of(store.normal_log(top_ten[1]))}));
    EXPECT_EQ(launched[1], std::make_pair(program, QStringList{"--replay", file_of(store.normal_log(top_ten[0]))}));
    EXPECT_TRUE(QFileInfo::exists(launched[0].second[1]));
    EXPECT_NE(launched[0].second[1], launched[1].second[1]);
    EXPECT_NE(router->current<RecordsScreen>(), nullptr);  // this game stays where it was

    launched.clear();
    router->show<DailyHistoryScreen>();
    std::vector<Button*> days = watch_buttons();
    ASSERT_EQ(days.size(), 2u);
    for (Button* b : days) emit b->clicked();
    ASSERT_EQ(launched.size(), 2u);
    // Both lists are sorted as text before they are compared, so the test fixes which files open
    // but not which day stands higher.
    QStringList files{launched[0].second[1], launched[1].second[1]};
    files.sort();
    QStringList expected{file_of(store.daily_log(today - 2)), file_of(store.daily_log(today - 1))};
    expected.sort();
    EXPECT_EQ(files, expected);
    for (const auto& [who, arguments] : launched) {
        EXPECT_EQ(who, program);
        EXPECT_EQ(arguments[0], "--replay");
    }
    EXPECT_NE(router->current<DailyHistoryScreen>(), nullptr);

    game->run_logs = nullptr;
}
