// What an accepted word brings: the combo, the featured word, the longest word and an owed
// spark, the power tiles' status lines and bonuses, the level, first steps and bursts.

#include "game_test_support.h"

#include "base/json_values.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;

// Lays words and power tiles on a prepared board, submits them and checks the points, the status
// line and the view events. Points for the word and bonuses for emptied columns or an emptied
// board arrive together in one score burst; announcements follow, then the success sound and, if
// the level rose, its burst. What remains on the board decides the bonuses, so filler E tiles
// under the words control which ones a test gets. Where timing matters, a test taps, submits and
// steps the frames itself instead of calling make_word.
TEST(WordSubmission, ComboCountsRunningTimeOnly) {
    struct Case {
        double gap;
        double paused;
        int64_t combo;
    };
    // The window is just under 4 s of running time: 3.9 s apart still chains, 4.0 s doesn't. The
    // second case adds a 60 s pause to the first and must give the same combo.
    const std::vector<Case> cases = {{3.9, 0.0, 2}, {3.9, 60.0, 2}, {4.0, 0.0, 1}, {2.0, 0.0, 2}};
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        GameManager& gm = *h.gm;
        h.hold_new_tiles();  // keep the board as laid
        for (int column = 0; column < 6; ++column) h.put("E", column);
        const auto first = h.put_word({"C", "A", "T"}, {0, 1, 2});
        const auto second = h.put_word({"D", "O", "G"}, {3, 4, 5});
        h.make_word(first);
        EXPECT_EQ(gm.run().combo(), 1);
        // The gap is split round the pause. If pausing restarted the combo's time, the 4.0 s case
        // would see just the last 2.0 s and wrongly reach 2.
        h.run_for(c.gap / 2);
        testing::press_pause(gm);
        h.run_for(c.paused);
        testing::press_pause(gm);
        h.run_for(c.gap / 2);
        h.make_word(second);
        EXPECT_EQ(gm.run().combo(), c.combo) << c.gap << " s apart, paused " << c.paused;
        EXPECT_EQ(gm.run().best_combo(), c.combo);
    }
}

TEST(WordSubmission, FeaturedWordPaysOncePerDailyRunPracticeIncluded) {
    struct Case {
        bool daily;
        bool practice;
        int64_t bonus_paid;
    };
    for (const Case c : {Case{true, false, 1}, Case{true, true, 1}, Case{false, false, 0}}) {
        Harness h;
        GameManager& gm = *h.gm;
        gm.saves.complete_tutorial();
        gm.start_run(c.daily, 19877, c.practice);
        h.empty_board();
        // Stored in lower case while the tiles carry capitals, so the match has to hold across the
        // two.
        gm.run().arrange([&](RunSetup& s) { s.daily_featured_word = "cats"; });
        h.hold_new_tiles();
        // Without these tiles CATS would empty four columns and earn 4 * 250 = 1000, which the
        // check for more than 700 points would take for the featured bonus.
        for (int column = 0; column < 6; ++column) h.put("E", column);
        int64_t bonuses = 0;
        for (int round = 0; round < 2; ++round) {
            const int64_t before = gm.run().score();
            h.make_word(h.put_word({"C", "A", "T", "S"}, {0, 1, 2, 3}));
            const int64_t points = gm.run().score() - before;
            // The bonus is 750, so a round above 700 was paid it; the normal run confirms that
            // CATS alone stays at or below 700.
            if (points > 700) ++bonuses;
            if (round == 0) {
                EXPECT_EQ(gm.run().status_text(), c.bonus_paid ? "🌟 FEATURED WORD +750!" : "NICE WORD!");
                EXPECT_EQ(gm.run().status_color(), "#a8e6cf");
            }
        }
        EXPECT_EQ(bonuses, c.bonus_paid);
        EXPECT_EQ(gm.run().daily_featured_found(), c.bonus_paid == 1);
    }
}

TEST(WordSubmission, LongestWordAndWordSparkOwed) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.make_word(h.put_word({"C", "A", "T", "S"}, {0, 1, 2, 3}));
    h.make_word(h.put_word({"N", "O", "T", "E"}, {0, 1, 2, 3}));  // "note" is no word here
    // Drops any selection left by the refused word, so the taps for DOG start from nothing.
    h.gm->apply(run_input::Clear{});
    h.make_word(h.put_word({"D", "O", "G"}, {0, 1, 2}));
    EXPECT_EQ(gm.run().longest_word(), "CATS");
    h.make_word(h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4}));
    EXPECT_EQ(gm.run().longest_word(), "STONE");
    h.make_word(h.put_word({"T", "O", "N", "E", "S"}, {0, 1, 2, 3, 4}));
    EXPECT_EQ(gm.run().longest_word(), "STONE");  // equal length keeps the first
    EXPECT_FALSE(gm.run().word_spark_pending());
    h.make_word(h.put_word({"S", "T", "O", "N", "E", "S"}, {0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(gm.run().word_spark_pending());
    EXPECT_EQ(gm.run().longest_word(), "STONES");
    h.make_word(h.put_word({"S", "T", "R", "O", "N", "G"}, {0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(gm.run().word_spark_pending());
    // CATS, DOG, STONE, TONES, STONES and STRONG; the refused NOTE doesn't count.
    EXPECT_EQ(gm.run().words_made(), 6);
}

TEST(WordSubmission, StatusLineAndBurstFollowTheWordsPowers) {
    using T = TileType;
    struct Case {
        std::vector<std::string> letters;
        std::vector<T> kinds;
        std::string status;
        std::string color;
        bool multiplier_burst;
    };
    // A word with several powers gets one line: column clear goes before freeze, freeze before
    // bomb, and bomb before a multiplier. The burst's multiplier flag doesn't follow that order: a
    // bomb with DOUBLE_SCORE shows the blast line and still sets it. In the column clear case the
    // A stands in column 1 on two E tiles, the 2 in its line.
    const std::vector<Case> cases = {
        {{"C", "A", "T"}, {T::DOUBLE_SCORE, T::NORMAL, T::NORMAL}, "★ SCORE MULTIPLIER ★", "#ffd166", true},
        {{"C", "A", "T"}, {T::TRIPLE_SCORE, T::DOUBLE_SCORE, T::NORMAL}, "★ SCORE MULTIPLIER ★", "#ffd166", true},
        {{"C", "A", "T"}, {T::FREEZE, T::NORMAL, T::NORMAL}, "❄ FALL FROZEN FOR 3 SECONDS", "#7dd3fc", false},
        {{"C", "A", "T"}, {T::FREEZE, T::BOMB, T::NORMAL}, "❄ FALL FROZEN FOR 3 SECONDS", "#7dd3fc", false},
        {{"C", "A", "T"}, {T::BOMB, T::DOUBLE_SCORE, T::NORMAL}, "💣 BLAST! 5 TILES CLEARED", "#ff9f43", true},
        {{"C", "A", "T"}, {T::DOUBLE_SCORE, T::COLUMN_CLEAR, T::FREEZE}, "✖ COLUMN CLEARED! 2 TILES", "#a8e6cf", true},
        {{"E", "X", "A", "M", "P", "L", "E"}, {}, "AMAZING WORD!", "#a8e6cf", false},
    };
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        GameManager& gm = *h.gm;
        // Two tiles under the word in every column, so nothing empties.
        for (int i = 0; i < 12; ++i) h.put("E", i % 6);
        // A colour no case expects, so a line that fails to set its own is caught.
        gm.run().arrange([&](RunSetup& s) { s.status_color = "#123456"; });
        const auto tiles = h.put_word(c.letters, {0, 1, 2, 3, 4, 5});
        for (size_t i = 0; i < c.kinds.size(); ++i) h.set_kind(tiles[i], c.kinds[i]);
        h.make_word(tiles);
        EXPECT_EQ(gm.run().status_text(), c.status) << c.status;
        EXPECT_EQ(gm.run().status_color(), c.color) << c.status;
        const auto bursts = h.view.only({"score_burst"});
        ASSERT_EQ(bursts.size(), 1u);
        // Takes the character after the first comma, the multiplier flag behind the points:
        // score_burst:805,0,0,0,0 gives 0.
        EXPECT_EQ(bursts[0].substr(bursts[0].find(',') + 1, 1), c.multiplier_burst ? "1" : "0") << c.status;
    }
}

TEST(WordSubmission, ColumnClearLiftsTheColumnFallingTilesIncluded) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const TileRef low = h.put("S", 0);
    const TileRef mid = h.put("S", 0);
    const TileRef c = h.put("C", 0, TileType::COLUMN_CLEAR);
    const TileRef falling = h.put("E", 0);
    gm.run().arrange([&](RunSetup& s) { s.board.edit(falling).falling = true; });
    const TileRef a = h.put("A", 1);
    const TileRef t = h.put("T", 2);
    h.put("E", 5);
    h.tap_all({c, a, t});
    h.view.clear();
    gm.apply(run_input::Submit{});
    // The word resolves 0.45 s after the submit and takes its own C away, so the lift lists three
    // tiles of column 0, not four.
    h.frame(0.45);
    EXPECT_TRUE(gm.run().bomb_animating());
    EXPECT_EQ(gm.run().status_text(), "✖ COLUMN CLEAR!");
    ASSERT_EQ(h.view.lifted.size(), 1u);
    EXPECT_EQ(h.view.lifted[0], (TileList{low, mid, falling}));
    // Lifted tiles stay on the board until 0.52 s have passed: present after 0.51, gone 0.01
    // later. bomb_animating covers this wait too, though no bomb is involved.
    h.frame(0.51);
    EXPECT_TRUE(gm.run().board().contains(low));
    h.frame(0.01);
    EXPECT_FALSE(gm.run().bomb_animating());
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().board().contains(low) || gm.run().board().contains(mid) || gm.run().board().contains(falling));
    EXPECT_EQ(gm.run().status_text(), "✖ COLUMN CLEARED! 3 TILES");
    // Columns 0, 1 and 2 emptied; column 5 still holds its tile.
    EXPECT_EQ(gm.run().score(), 55 + 750);
    // CAT is worth 55 and an emptied column 250, so 55 + 3 * 250 = 805. Columns 3 and 4 were empty
    // beforehand and earn nothing.
    EXPECT_EQ(h.view.only({"score_burst"}), (std::vector<std::string>{"score_burst:805,0,0,0,0"}));
}

TEST(WordSubmission, ColumnClearOfOnlyTheWordsOwnTilesStillEarnsItsColumn) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const auto cat = h.put_word({"C", "A", "T"}, {0, 0, 0});
    h.set_kind(cat[0], TileType::COLUMN_CLEAR);
    h.put("E", 3);
    h.make_word(cat);
    // All of column 0 was the word itself, so nothing is left to lift and the interim line is
    // skipped. The closing line still comes, and the emptied column still pays 250.
    EXPECT_EQ(h.view.count("column_clear:"), 0);
    EXPECT_EQ(h.view.count("status:✖ COLUMN CLEAR!"), 0);
    EXPECT_EQ(gm.run().status_text(), "✖ COLUMN CLEARED! 0 TILES");
    EXPECT_EQ(gm.run().score(), 55 + 250);
}

TEST(WordSubmission, BombWordOnAnEmptiedBoardEarnsTheClearBonuses) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const auto cat = h.put_word({"C", "A", "T"}, {0, 0, 1});
    h.set_kind(cat[1], TileType::BOMB);
    h.tap_all(cat);
    gm.apply(run_input::Submit{});
    h.frame(0.45);
    EXPECT_FALSE(gm.run().bomb_animating());  // no target: no fuse, no wait
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_EQ(h.view.count("bomb_blast:"), 0);
    EXPECT_EQ(gm.run().status_text(), "💣 BLAST! 0 TILES CLEARED");
    EXPECT_EQ(gm.run().status_color(), "#ff9f43");
    // 55 for the word, 250 each for columns 0 and 1, and 2500 for the empty board make 3055;
    // highest_word_score takes the whole sum, bonuses included.
    const int64_t points = 55 + 2 * 250 + 2500;
    EXPECT_EQ(gm.run().score(), points);
    EXPECT_EQ(gm.run().highest_word_score(), points);
    EXPECT_EQ(h.view.only({"score_burst"}), (std::vector<std::string>{"score_burst:3055,0,0,1,0"}));
    EXPECT_EQ(gm.run().level(), 4);
    // The top-up comes after the bonus and doesn't take it back.
    EXPECT_EQ(gm.run().board().all_tiles().size(), 10u);
}

TEST(WordSubmission, LevelFollowsTheScoreWithOneBurst) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("E", column);
    gm.run().arrange([&](RunSetup& s) { s.score = 850; });
    h.make_word(h.put_word({"S", "T", "O", "R", "M", "I", "N", "G"}, {0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(gm.run().score(), 850 + 1055);
    EXPECT_EQ(gm.run().level(), 3);
    EXPECT_EQ(h.view.only({"level_burst"}), (std::vector<std::string>{"level_burst:3"}));
    // The burst comes last, after the success chime.
    EXPECT_EQ(h.view.events.back(), "level_burst:3");

    // Emptied so that the count below covers CAT alone and doesn't find the first burst.
    h.view.clear();
    h.make_word(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    EXPECT_EQ(gm.run().level(), 3);
    EXPECT_EQ(h.view.count("level_burst"), 0);
}

TEST(WordSubmission, FirstStepsPayEachAndAnnounceTheLatest) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // With two words on record, CAT is the third and completes that step. The charges are read
    // afterwards, so these calls can't add to the + 3.
    gm.saves.record_first_step("word");
    gm.saves.record_first_step("word");
    const int64_t charges = JsonValues::whole(gm.saves.record(), "storm_charges", 0);
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    // 450 + 55 = 505 passes 500. Together with the third word and the bomb, CAT completes three
    // steps at one charge apiece, but the announcement names just the last.
    gm.run().arrange([&](RunSetup& s) { s.score = 450; });
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    h.set_kind(cat[2], TileType::BOMB);
    h.make_word(cat);
    EXPECT_GE(gm.run().score(), 500);
    EXPECT_EQ(JsonValues::whole(gm.saves.record(), "storm_charges", 0), charges + 3);
    EXPECT_EQ(h.view.only({"achievement"}),
              (std::vector<std::string>{"achievement:FIRST STEP: 500 CLUB\n+1 STORM CHARGE|⚡"}));
    // The next word completes nothing and announces nothing.
    h.view.clear();
    h.make_word(h.put_word({"D", "O", "G"}, {0, 1, 2}));
    EXPECT_EQ(h.view.count("achievement"), 0);
    EXPECT_EQ(JsonValues::whole(gm.saves.record(), "storm_charges", 0), charges + 3);
}

TEST(WordSubmission, OneWordCanBringAnUnlockAFirstStepAndTheWeeklyGoal) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const WeeklyGoal goal = gm.run_progress.weekly_goal();
    ASSERT_EQ(goal.id, "column_clears");  // week 2839
    // Seven are recorded here; the column clear in EXAMPLE adds the eighth and completes the goal.
    for (int i = 0; i < 7; ++i) gm.saves.weekly_progress(goal.week, goal.id, goal.target, 1);
    // Left open, it would displace POWER PLAYER in the announcement, since one word announces just
    // the latest of its steps.
    gm.saves.record_first_step("score");  // done before: this word's points would complete it
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    const auto word = h.put_word({"E", "X", "A", "M", "P", "L", "E"}, {0, 1, 2, 3, 4, 5});
    h.set_kind(word[3], TileType::COLUMN_CLEAR);
    h.view.clear();
    h.make_word(word);
    // The events are compared in the order they were sent, so this fixes the sequence as well:
    // burst, unlock, first step, weekly goal, and the success sound after them.
    EXPECT_EQ(
        h.view.only({"achievement", "sound:success", "score_burst"}),
        (std::vector<std::string>{"score_burst:" + std::to_string(gm.run().highest_word_score()) + ",0,1,0,0",
                                  "achievement:WORDSMITH|📖", "achievement:FIRST STEP: POWER PLAYER\n+1 STORM CHARGE|⚡",
                                  "achievement:WEEKLY COMPLETE!\nAURORA THEME UNLOCKED|🌌", "sound:success"}));
    EXPECT_TRUE(JsonValues::flag(gm.saves.record(), "aurora_theme_unlocked", false));
}

}  // namespace
}  // namespace glimdrop
