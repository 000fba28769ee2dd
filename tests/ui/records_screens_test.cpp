// MY TOP 10 and the achievements: what each place and each card shows for the save record as it
// stands, older and damaged forms of the record included.

#include <gtest/gtest.h>

#include "online_screens_fixture.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/records_screen.h"
#include "ui/scroll_area.h"

using namespace glimdrop;
using nlohmann::json;

namespace {

struct RecordsTest : ::testing::Test, test::GameScreenFixture {
    // The rows of the scrolling column on show, in order.
    std::vector<UiItem*> rows() const {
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
const QString EMPTY_DETAIL = QStringLiteral("—  •  0 words  •  00:00");

}  // namespace

TEST_F(RecordsTest, TenPlacesAlwaysAndTheFirstThreeMarked) {
    game->saves.record_for_fixtures()["recent_scores"] = json::array({
        {{"score", 4820}, {"longest_word", "starlight"}, {"words", 41}, {"duration", 3725}},
        {{"score", 1315.0}, {"words", 17}, {"duration", 248}},  // no longest word at all
        {{"score", 60}, {"longest_word", ""}, {"words", 1}, {"duration", 12}},
    });
    game->_show_scores();
    ASSERT_NE(router->current<RecordsScreen>(), nullptr);
    EXPECT_EQ(test::OnlineScreensFixture::texts_under(rows().at(0)), QStringList{"TOP 10 SCORES"});
    EXPECT_EQ(test::OnlineScreensFixture::texts_under(rows().at(1)), QStringList{"YOUR BEST RUNS"});

    const std::vector<Panel*> places = cards();
    ASSERT_EQ(places.size(), 10u);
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

TEST(RecordsPlaces, EveryFormOfTheListShowsTenPlaces) {
    struct Case {
        const char* what;
        json save;
        std::vector<std::pair<QString, QString>> shown;  // the places that are not empty
    };
    json fourteen = json::array();
    std::vector<std::pair<QString, QString>> best_ten;
    for (int i = 14; i >= 1; --i) {
        fourteen.push_back({{"score", i * 100}, {"longest_word", "OAK"}, {"words", i}});
        if (i > 4) best_ten.emplace_back(QString::number(i * 100), QStringLiteral("OAK  •  %1 words  •  00:00").arg(i));
    }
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
    auto statuses = [this] {
        QStringList out;
        for (Panel* card : cards()) out << test::OnlineScreensFixture::labels_under(card).back()->text();
        return out;
    };
    // A damaged stats record is repaired on the way; an older save's combo record still counts.
    game->saves.record_for_fixtures()["achievement_stats"] = "broken";
    game->saves.record_for_fixtures()["highest_combo"] = 4;
    game->_show_achievements();
    ASSERT_NE(router->current<AchievementsScreen>(), nullptr);
    ASSERT_EQ(cards().size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(test::OnlineScreensFixture::texts_under(cards()[size_t(i)]).at(1), titles[i]);
    EXPECT_EQ(statuses(),
              (QStringList{"0 / 7", "0 / 10", "UNLOCKED ✦", "4 / 5", "0 / 10", "0 / 10", "0 / 3", "0 / 7", "0 / 3"}));

    // Progress made since: a ten-letter word, a target reached exactly, two kinds of medal.
    game->saves.record_for_fixtures()["longest_word"] = "STARLIGHTS";
    game->saves.record_for_fixtures()["achievement_stats"] = {
        {"freeze_used", 10}, {"best_daily_streak", 6}, {"bronze_medals", 3}, {"gold_medals", 1}};
    game->_show_achievements();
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
