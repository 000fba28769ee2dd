// The words that depend on the game's state, screen by screen, one table each.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "session/game_manager.h"
#include "ui/palette.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/run_texts.h"

using namespace glimdrop;
using nlohmann::json;

namespace {

// 2024-01-01 is day 19723; 2024-02-29 is day 19782.
constexpr int64_t NEW_YEAR = 19723;

}  // namespace

// The singular belongs to a count of exactly 1. The rows sit on both sides of it, because 0 and 2
// must both read DAYS, and 365 shows that a longer number is written without a separator.
TEST(HomeTexts, StreakPanelTakesTheSuffixOfItsCount) {
    struct Case {
        int64_t streak;
        const char* text;
    };
    for (const Case& c : {Case{0, "🔥  DAILY STREAK  •  0 DAYS"}, Case{1, "🔥  DAILY STREAK  •  1 DAY"},
                          Case{2, "🔥  DAILY STREAK  •  2 DAYS"}, Case{365, "🔥  DAILY STREAK  •  365 DAYS"}}) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the streak streamed at the end is
        // what tells which row failed.
        EXPECT_EQ(HomeTexts::streak_panel(c.streak), QString::fromUtf8(c.text)) << c.streak;
    }
}

// The flag means that today's puzzle can still be played: true offers PLAY NOW, false reports
// COMPLETED, and the first half of the line stays the same.
TEST(HomeTexts, DailyCardSaysWhetherTodayIsOpen) {
    EXPECT_EQ(HomeTexts::daily_card_detail(true), QStringLiteral("Same puzzle for everyone  •  PLAY NOW"));
    EXPECT_EQ(HomeTexts::daily_card_detail(false), QStringLiteral("Same puzzle for everyone  •  COMPLETED"));
}

// One stored name feeds two texts that treat its case differently. The message keeps it as typed,
// while the button raises it to capitals, including the accented letter: "émile" becomes "ÉMILE".
// An empty name is replaced by "Word Builder" in both places, so neither text is left with a gap.
TEST(HomeTexts, NameWarningShowsTheNameAsStoredAndThePlayButtonInCapitals) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* button;
    };
    for (const Case& c : {Case{"Nova Otter-3F2A", "Nova Otter-3F2A", "PLAY AS NOVA OTTER-3F2A"},
                          Case{"", "Word Builder", "PLAY AS WORD BUILDER"}, Case{"émile", "émile", "PLAY AS ÉMILE"}}) {
        // The table holds UTF-8 bytes, so the name has to be decoded before it is passed on;
        // otherwise the two bytes of "é" could not be raised to one capital letter.
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(HomeTexts::name_warning_message(stored),
                  QStringLiteral("Your leaderboard score will be recorded as\n%1\n\nYou can play now, or change it "
                                 "first in Player Profile.")
                      .arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(HomeTexts::play_as_caption(stored), QString::fromUtf8(c.button));
    }
}

// Both functions take a day number counted from 1 January 1970, which is why day 0 reads "01/01"
// and "JANUARY 1970". The date leaves out the year, so day 0 and NEW_YEAR share the text "01/01"
// and differ just in their month title.
TEST(DailyTexts, DatesAreDayFirstAndMonthsAreNamed) {
    struct Case {
        int64_t day;
        const char* date;
        const char* month;
    };
    // The offsets walk through a leap year. January has 31 days, so 59 days after New Year is 31 +
    // 28, the 29th of February; 64 is 31 + 29 + 4, the 5th of March. One day before New Year must
    // step back into the previous month and year.
    for (const Case& c : {Case{0, "01/01", "JANUARY 1970"}, Case{NEW_YEAR, "01/01", "JANUARY 2024"},
                          Case{NEW_YEAR + 59, "29/02", "FEBRUARY 2024"}, Case{NEW_YEAR + 64, "05/03", "MARCH 2024"},
                          Case{NEW_YEAR - 1, "31/12", "DECEMBER 2023"}}) {
        EXPECT_EQ(DailyTexts::date_text(c.day), QString::fromUtf8(c.date)) << c.day;
        EXPECT_EQ(DailyTexts::month_title(c.day), QString::fromUtf8(c.month)) << c.day;
    }
}

// The strip covers seven days ending with today, so chip i stands for today - 6 + i. With today on
// 10 January, chip 0 is the 4th, chip 3 the 7th, chip 5 the 9th and chip 6 the 10th.
TEST(DailyTexts, WeekStripMarksCountedDaysAndToday) {
    const int64_t today = NEW_YEAR + 9;  // 10 January
    // A counted run three days ago, a practice run yesterday, an odd element, and a counted
    // run of a day outside the week.
    const json history = json::array({
        {{"day", today - 1}, {"score", 50}, {"medal", "PRACTICE"}, {"practice", true}},
        {{"day", today - 3}, {"score", 700}, {"medal", "BRONZE"}},
        42,
        {{"day", today - 7}, {"score", 700}, {"medal", "BRONZE"}},
    });
    const auto chips = DailyTexts::week_strip(history, today);
    // The checks below index up to chip 6, so a wrong count has to end the test here instead of
    // letting them read past the end.
    ASSERT_EQ(chips.size(), 7u);
    // The run of today - 7 falls on the 3rd, one day before the strip begins. The first chip must
    // therefore stay without a tick, even though the history holds a counted run next to it.
    EXPECT_EQ(chips[0].text, QStringLiteral("4"));
    EXPECT_EQ(chips[3].text, QStringLiteral("✓\n7"));
    EXPECT_EQ(chips[3].fill, QColor(0x2f, 0x87, 0x5f));
    EXPECT_EQ(chips[3].border_width, 1.0);
    EXPECT_EQ(chips[5].text, QStringLiteral("9"));  // practice only: not done
    EXPECT_EQ(chips[5].fill, QColor(0x18, 0x35, 0x54));
    EXPECT_EQ(chips[6].text, QStringLiteral("10"));
    EXPECT_EQ(chips[6].fill, QColor(0x55, 0x40, 0x8a));  // today, not yet done: violet
    EXPECT_EQ(chips[6].border_width, 2.0);
    EXPECT_EQ(chips[6].border, Palette::GOLD);

    // The added run has no points and no medal, yet it counts: a day is done by finishing a run
    // that isn't practice, whatever its score. Working on a copy leaves the first history as it
    // was.
    json done = history;
    done.push_back({{"day", today}, {"score", 0}, {"medal", "NONE"}});
    const auto after = DailyTexts::week_strip(done, today);
    EXPECT_EQ(after[6].text, QStringLiteral("✓\n10"));
    EXPECT_EQ(after[6].fill, QColor(0x2f, 0x87, 0x5f));
    // Done and today are marked independently. The fill changes from violet to the green of a
    // counted day, while the gold border still says which chip is today.
    EXPECT_EQ(after[6].border, Palette::GOLD);
    for (const auto& chip : DailyTexts::week_strip(json::array(), today)) EXPECT_FALSE(chip.text.startsWith("✓"));
    // A history that is an object instead of an array is answered with false rather than an
    // exception.
    EXPECT_FALSE(DailyTexts::day_done(json::object(), today));
}

// A card is built from one history entry alone. The medal picks the icon and the colour, and the
// featured word gets its tick from "featured_found": GARDEN has one in the gold row and none in
// the silver row, where the field is absent. Without a word, a dash takes its place.
TEST(DailyTexts, HistoryCardsShowMedalDateScoreAndFeaturedWord) {
    struct Case {
        json entry;
        const char* first;
        const char* second;
        QColor color;
    };
    // Nested braces of key and value pairs become JSON objects here. The last row stores its score
    // as the floating-point 99.0, which must still be printed as 99. The row with an empty object
    // reads "01/01" because a missing day counts as day 0.
    const Case cases[] = {
        {{{"day", NEW_YEAR}, {"score", 2300}, {"medal", "GOLD"}, {"featured_word", "GARDEN"}, {"featured_found", true}},
         "🥇  01/01  •  GOLD",
         "2300 POINTS   •   FEATURED: ✓ GARDEN",
         QColor(0xb8, 0x79, 0x2a)},
        {{{"day", NEW_YEAR}, {"score", 1400}, {"medal", "SILVER"}, {"featured_word", "GARDEN"}},
         "🥈  01/01  •  SILVER",
         "1400 POINTS   •   FEATURED: GARDEN",
         QColor(0x66, 0x7f, 0xa9)},
        {{{"day", NEW_YEAR}, {"score", 600}, {"medal", "BRONZE"}},
         "🥉  01/01  •  BRONZE",
         "600 POINTS   •   FEATURED: —",
         QColor(0x8e, 0x57, 0x40)},
        {{{"day", NEW_YEAR}, {"score", 12}, {"medal", "PRACTICE"}, {"practice", true}, {"featured_word", "X"}},
         "✦  01/01  •  PRACTICE",
         "12 POINTS   •   FEATURED: X",
         QColor(0x5d, 0x3d, 0x91)},
        {{{"day", NEW_YEAR}, {"score", 0}, {"medal", "NONE"}},
         "✦  01/01  •  NONE",
         "0 POINTS   •   FEATURED: —",
         QColor(0x20, 0x47, 0x6d)},
        // Missing fields take their defaults; an unknown medal is shown as stored on the dark card.
        {json::object(), "✦  01/01  •  NONE", "0 POINTS   •   FEATURED: —", QColor(0x20, 0x47, 0x6d)},
        {{{"day", NEW_YEAR}, {"score", 99.0}, {"medal", "PLATINUM"}},
         "✦  01/01  •  PLATINUM",
         "99 POINTS   •   FEATURED: —",
         QColor(0x20, 0x47, 0x6d)},
    };
    for (const Case& c : cases) {
        const auto card = DailyTexts::history_card(c.entry);
        EXPECT_EQ(card.first_line, QString::fromUtf8(c.first)) << c.entry.dump();
        EXPECT_EQ(card.second_line, QString::fromUtf8(c.second)) << c.entry.dump();
        EXPECT_EQ(card.color, c.color) << c.entry.dump();
    }
}

// A heading belongs to the first row of a month, and later rows of that month leave it empty. The
// history is already listed newest first, and the rows come out in that order.
TEST(DailyTexts, HistoryHeadsEachMonthOnceNewestFirst) {
    const json history = json::array({
        {{"day", NEW_YEAR + 32}, {"score", 10}, {"medal", "NONE"}},                          // 2 February
        {{"day", NEW_YEAR + 31}, {"score", 20}, {"medal", "PRACTICE"}, {"practice", true}},  // 1 February
        {{"day", NEW_YEAR + 31}, {"score", 30}, {"medal", "BRONZE"}},                        // the same day, counted
        "not a record",
        {{"day", NEW_YEAR + 2}, {"score", 40}, {"medal", "GOLD"}},  // 3 January
    });
    const auto rows = DailyTexts::history_rows(history);
    // Five elements give four rows: the string among them is skipped and neither takes up a row
    // nor interrupts February's group.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].heading, QStringLiteral("✦  FEBRUARY 2024"));
    // An empty heading means that this row continues the month above it. February's title is on
    // row 0, so rows 1 and 2 go without.
    EXPECT_EQ(rows[1].heading, QString());
    EXPECT_EQ(rows[2].heading, QString());
    EXPECT_EQ(rows[3].heading, QStringLiteral("✦  JANUARY 2024"));
    // Two runs of the same day both keep a row, practice as well as counted, in the order in which
    // they were stored.
    EXPECT_TRUE(rows[1].card.first_line.contains("PRACTICE"));
    EXPECT_TRUE(rows[2].card.first_line.contains("BRONZE"));
    EXPECT_TRUE(DailyTexts::history_rows(json::array()).empty());
    // A history that isn't an array at all gives no rows, the same as an empty one.
    EXPECT_TRUE(DailyTexts::history_rows(json("odd")).empty());
}

// The first argument is how many days back the puzzle lies, and the date is today minus that
// number. From 4 January, 3 days back is 01/01 and 4 days back crosses into the old year as 31/12.
// One day back is worded YESTERDAY instead of being counted.
TEST(DailyTexts, ArchiveOffersTheSevenDaysBeforeToday) {
    const int64_t today = NEW_YEAR + 3;  // 4 January
    const char* headings[] = {"YESTERDAY  •  03/01",  "2 DAYS AGO  •  02/01", "3 DAYS AGO  •  01/01",
                              "4 DAYS AGO  •  31/12", "5 DAYS AGO  •  30/12", "6 DAYS AGO  •  29/12",
                              "7 DAYS AGO  •  28/12"};
    for (int64_t d = 1; d <= 7; ++d) {
        EXPECT_EQ(DailyTexts::archive_heading(d, today), QString::fromUtf8(headings[d - 1])) << d;
        // Red must rise strictly with the distance from today, so two neighbouring days can't
        // share a colour. At d = 1 the comparison also asks for the colour of distance 0, which
        // therefore has to be a valid argument although no heading is tested for it.
        EXPECT_GT(DailyTexts::archive_color(d).redF(), DailyTexts::archive_color(d - 1).redF());
    }
}

// The medal alone decides the headline, icon and medal colour, while the reward line needs both
// arguments. A reward of 0 isn't enough to choose its text: NONE invites the player to reach
// bronze, PRACTICE explains that such runs earn nothing. A reward of 1 takes the singular CHARGE.
TEST(DailyTexts, ResultsFollowTheMedalAndTheReward) {
    struct Case {
        const char* medal;
        int64_t reward;
        const char* headline;
        const char* icon;
        QColor medal_color;
        const char* reward_line;
        QColor reward_color;
    };
    // The reward colour for the rows that pay out charges; those with a reward of 0 use the muted
    // text colour instead.
    const QColor lilac(0xd7, 0xb8, 0xff);
    const Case cases[] = {
        {"GOLD", 3, "GOLD MEDAL!", "🥇", Palette::GOLD, "⚡  +3 STORM CHARGES", lilac},
        {"SILVER", 2, "SILVER MEDAL!", "🥈", QColor(0xd7, 0xe1, 0xef), "⚡  +2 STORM CHARGES", lilac},
        {"BRONZE", 1, "BRONZE MEDAL!", "🥉", QColor(0xd9, 0x95, 0x5b), "⚡  +1 STORM CHARGE", lilac},
        {"NONE", 0, "CHALLENGE COMPLETE", "✦", Palette::MUTED_TEXT, "REACH BRONZE TO EARN STORM CHARGES",
         Palette::MUTED_TEXT},
        {"PRACTICE", 0, "PRACTICE COMPLETE", "✦", Palette::MUTED_TEXT, "PRACTICE RUN • NO MEDALS OR REWARDS",
         Palette::MUTED_TEXT},
    };
    for (const Case& c : cases) {
        const QString medal = QString::fromUtf8(c.medal);
        const auto look = DailyTexts::result_medal(medal);
        EXPECT_EQ(look.headline, QString::fromUtf8(c.headline)) << c.medal;
        EXPECT_EQ(look.icon, QString::fromUtf8(c.icon)) << c.medal;
        EXPECT_EQ(look.color, c.medal_color) << c.medal;
        EXPECT_EQ(DailyTexts::reward_line(medal, c.reward), QString::fromUtf8(c.reward_line)) << c.medal;
        EXPECT_EQ(DailyTexts::reward_color(medal, c.reward), c.reward_color) << c.medal;
    }
}

// These lines appear or change with what the run achieved. An empty first step gives an empty
// line, so there is nothing to show. The featured word is passed in small letters and must come
// out in capitals, whether it was found or not.
TEST(DailyTexts, ResultsLinesForTheFirstStepTheFeaturedWordAndTheStreak) {
    EXPECT_EQ(DailyTexts::first_step_line(""), QString());
    EXPECT_EQ(DailyTexts::first_step_line("DAILY STARTER"),
              QStringLiteral("⚡ FIRST STEP COMPLETE: DAILY STARTER  +1 CHARGE"));
    EXPECT_EQ(DailyTexts::featured_line(true, "garden"), QStringLiteral("✓ FEATURED WORD GARDEN  •  +750 CLAIMED"));
    EXPECT_EQ(DailyTexts::featured_line(false, "garden"),
              QStringLiteral("FEATURED WORD GARDEN NOT FOUND\nTry again with tomorrow's challenge."));
    EXPECT_EQ(DailyTexts::featured_color(true), Palette::MINT);
    EXPECT_EQ(DailyTexts::featured_color(false), Palette::DETAIL_TEXT);
    EXPECT_EQ(DailyTexts::results_streak(0), QStringLiteral("🔥  DAILY STREAK: 0 DAYS"));
    EXPECT_EQ(DailyTexts::results_streak(1), QStringLiteral("🔥  DAILY STREAK: 1 DAY"));
    EXPECT_EQ(DailyTexts::results_streak(2), QStringLiteral("🔥  DAILY STREAK: 2 DAYS"));
}

// The flag is true for a practice run on a past puzzle and false for today's challenge.
TEST(DailyTexts, BriefingSaysWhichKindOfRunItStarts) {
    EXPECT_EQ(DailyTexts::briefing_title(false), QStringLiteral("☀ DAILY CHALLENGE"));
    EXPECT_EQ(DailyTexts::briefing_title(true), QStringLiteral("🗓 PRACTICE CHALLENGE"));
    EXPECT_EQ(DailyTexts::briefing_subtitle(true), QStringLiteral("PAST PUZZLE • PRACTICE ONLY"));
    // The rules are checked by a fragment, so the rest of their wording may change without
    // breaking this test. The fragments hold what a player must know before starting: practice
    // pays nothing, and a daily run below 600 ends without a medal.
    EXPECT_TRUE(DailyTexts::briefing_rules(true).contains("no medals, streak progress or rewards"));
    EXPECT_TRUE(DailyTexts::briefing_rules(false).contains("You can finish without a medal if you score below 600."));
    // The same 750 is written out in the results line for a found word, so a changed bonus has to
    // reach both texts.
    EXPECT_EQ(DailyTexts::featured_bonus_line(), QStringLiteral("FEATURED WORD  •  +750 POINTS"));
}

namespace {

// GoogleTest builds a new fixture for each test, so saves go to a fresh temporary folder. The
// order of the members matters: the game takes its path from the folder and keeps company with the
// clock, so both must be built before it, and being declared first they are also destroyed after
// it.
struct RunTextsTest : ::testing::Test {
    QTemporaryDir dir;
    ManualClock clock;
    GameManager game{dir.filePath("glimdrop_save.json").toStdString(), "", &clock};
};

}  // namespace

// An equal score is no new best: 950 against 950 gets the same wording as a lower score. The line
// names the all-time best rather than the run's score, so a run of 12345 against 99999 shows
// 99999.
TEST_F(RunTextsTest, PersonalBestTextsCompareStrictly) {
    struct Case {
        int64_t previous, score;
        bool new_best;
        const char* headline;
        const char* line;
        const char* trophy;
    };
    const Case cases[] = {
        {800, 950, true, "A NEW PERSONAL BEST!", "ALL-TIME BEST  •  950", "🏆"},
        {950, 950, false, "SORRY — NOT A PERSONAL BEST", "Sorry — you didn't beat your high score of 950.", "✦"},
        {0, 0, false, "SORRY — NOT A PERSONAL BEST", "Sorry — you didn't beat your high score of 0.", "✦"},
        {99999, 12345, false, "SORRY — NOT A PERSONAL BEST", "Sorry — you didn't beat your high score of 99999.", "✦"},
    };
    // One game serves all the rows, so each pass sets the saved best, the score, the previous best
    // and the flag again; anything left out would carry over from the row before.
    for (const Case& c : cases) {
        // As the end of the run leaves it: the save's best is already the larger of the two.
        game.saves.record_for_fixtures()["high_score"] = std::max(c.previous, c.score);
        game.run().arrange([&](RunSetup& s) { s.score = c.score; });
        game.run_previous_high_score = c.previous;
        game.run_new_high_score = c.new_best;
        EXPECT_EQ(RunTexts::best_headline(game), QString::fromUtf8(c.headline)) << c.score;
        EXPECT_EQ(RunTexts::best_line(game), QString::fromUtf8(c.line)) << c.score;
        EXPECT_EQ(RunTexts::trophy(game), QString::fromUtf8(c.trophy)) << c.score;
        EXPECT_EQ(RunTexts::best_headline_color(game), c.new_best ? Palette::GOLD : Palette::MUTED_TEXT);
    }
}

// The clock text has minutes and seconds but no hours, so 3725 seconds is 62 × 60 + 5 and reads
// "62:05". The letter count comes from the word itself, 6 for QUEENS. With no word yet, the card
// shows a dash and (0), and the longest line encourages the player instead.
TEST_F(RunTextsTest, ScoreCardAndLongestWordOfARun) {
    struct Case {
        int64_t score, words, combo, seconds;
        const char* longest;
        const char* card;
        const char* longest_line;
    };
    const Case cases[] = {
        {0, 0, 1, 7, "",
         "I scored 0 in GLIMDROP!\n0 words • longest: — (0) • best combo ×1 • 00:07\nCan you beat my run?",
         "KEEP BUILDING  •  0 LETTERS"},
        {1520, 14, 4, 185, "QUEENS",
         "I scored 1520 in GLIMDROP!\n14 words • longest: QUEENS (6) • best combo ×4 • 03:05\nCan you beat my run?",
         "QUEENS  •  6 LETTERS"},
        {10250, 120, 12, 3725, "CATERPILLARS",
         "I scored 10250 in GLIMDROP!\n120 words • longest: CATERPILLARS (12) • best combo ×12 • 62:05\nCan you beat "
         "my run?",
         "CATERPILLARS  •  12 LETTERS"},
    };
    for (const Case& c : cases) {
        game.run().arrange([&](RunSetup& s) {
            s.score = c.score;
            s.words_made = c.words;
            s.best_combo = c.combo;
            s.longest_word = c.longest;
        });
        // The duration is passed in as an argument, while the score, words, combo and longest word
        // are read from the run arranged above.
        EXPECT_EQ(RunTexts::score_card(game, c.seconds), QString::fromUtf8(c.card));
        EXPECT_EQ(RunTexts::longest_line(game), QString::fromUtf8(c.longest_line));
    }
    EXPECT_EQ(RunTexts::duration_value(65), QStringLiteral("01:05"));
    // The heading follows this flag, not the word: the run still holds the last row's CATERPILLARS
    // in both checks.
    game.run_new_longest_word = true;
    EXPECT_EQ(RunTexts::longest_heading(game), QStringLiteral("★ NEW LONGEST WORD ★"));
    game.run_new_longest_word = false;
    EXPECT_EQ(RunTexts::longest_heading(game), QStringLiteral("📖  LONGEST WORD"));
}

// Pages are numbered from 0 in the code and from 1 on the screen, so page 2 reads "3 / 3" and is
// the one whose button starts the run. No game is needed, hence a plain TEST; its suite name must
// differ from RunTextsTest, as GoogleTest doesn't allow one suite to mix TEST and TEST_F.
TEST(RunTexts, TutorialCountsItsPagesAndStartsTheRunOnTheLast) {
    EXPECT_EQ(RunTexts::tutorial_counter(0), QStringLiteral("1 / 3"));
    EXPECT_EQ(RunTexts::tutorial_counter(2), QStringLiteral("3 / 3"));
    EXPECT_EQ(RunTexts::tutorial_button(0), QStringLiteral("NEXT"));
    EXPECT_EQ(RunTexts::tutorial_button(1), QStringLiteral("NEXT"));
    EXPECT_EQ(RunTexts::tutorial_button(2), QStringLiteral("START RUN"));
}
