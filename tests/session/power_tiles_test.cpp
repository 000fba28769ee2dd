// Power tiles: the bomb's targets and blast draws, the column clear and the freeze.

#include "game_test_support.h"
#include "run/run_rules.h"
#include "run/power_tile_table.h"

#include "base/json_values.h"
#include "run/bomb_draws.h"

namespace glimdrop {
namespace {

using testing::Harness;

// The bomb's targets on boards of given column heights, pinned: the squares it picks (column,
// row) in pick order, and the generator's next number after them, which moves if the picks
// draw once more or once less (two integer draws a pick: a column among the tallest, then a
// tile among that column's free tiles).
TEST(Bomb, TargetsComeFromTheTallestColumnsWithTwoDrawsEach) {
    // The defaulted comparison lets whole vectors of squares be compared in one EXPECT_EQ, order
    // included.
    struct Square {
        int64_t column;
        int64_t row;
        bool operator==(const Square&) const = default;
    };
    struct Case {
        const char* name;
        uint64_t seed;
        std::array<int, 6> heights;
        std::vector<Square> targets;
        uint32_t next_after;
    };
    // Five is the most a bomb takes, even from a column of eight. With heights 3 and 2, column 2
    // gives its three tiles and column 4 the other two. Three lone tiles end the picking early,
    // after 3 x 2 = 6 draws. The squares and the next number hold only for their seed, so a change
    // in the order or number of draws alters them.
    const Case cases[] = {
        {"the tallest column gives all five",
         13,
         {8, 3, 3, 0, 0, 0},
         {{0, 4}, {0, 7}, {0, 6}, {0, 3}, {0, 5}},
         841775855u},
        {"a column all targeted gives way to the next tallest",
         19,
         {0, 0, 3, 0, 2, 0},
         {{2, 0}, {2, 2}, {2, 1}, {4, 0}, {4, 1}},
         835008787u},
        {"equal tall columns share the picks",
         14,
         {6, 6, 2, 0, 0, 0},
         {{0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 4}},
         1156672213u},
        {"three tiles left are all targeted after six draws",
         15,
         {0, 1, 0, 1, 1, 0},
         {{1, 0}, {3, 0}, {4, 0}},
         3111900212u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.start_normal_on_empty_board(c.seed);
        GameManager& gm = *h.gm;
        for (size_t column = 0; column < c.heights.size(); ++column)
            for (int i = 0; i < c.heights[column]; ++i) h.put("E", static_cast<int64_t>(column));
        std::vector<Square> picked;
        // A copy, so the picks advance this generator and not the run's own; its next number then
        // shows how many draws were made.
        RandomGenerator rng = gm.run().random().rng;
        for (const TileRef& tile : BombDraws::targets(gm.run().board(), rng)) picked.push_back({tile->column, tile->row});
        EXPECT_EQ(picked, c.targets);
        EXPECT_EQ(rng.next_u32(), c.next_after);
    }
}

TEST(Bomb, AnEmptyBoardGivesNoTargetAndDrawsNothing) {
    Harness h;
    h.start_normal_on_empty_board(15);
    GameManager& gm = *h.gm;
    // Two copies from the same point: one is left alone, the other goes through the call, and
    // equal states prove that no number was drawn.
    RandomGenerator still = gm.run().random().rng;
    RandomGenerator drawn = still;
    EXPECT_TRUE(BombDraws::targets(gm.run().board(), drawn).empty());
    EXPECT_EQ(drawn.state(), still.state());
}

// Follows one bomb word through its waits: 0.45 s to the lit fuse, 0.35 s more to the blast, 1 s
// more until the tiles go. A twin generator replays the blast's draws in the order the code must
// make them.
TEST(Bomb, BlastDrawsSeventeenRealsPerTileInBoardOrderAndWaitsItsTimes) {
    Harness h;
    h.start_normal_on_empty_board(16);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 24; ++i) h.put("E", i % 6);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    h.set_kind(cat[0], TileType::BOMB);
    h.set_kind(cat[2], TileType::BOMB);
    // Read before the word is submitted, because both bombs are counted at submission, before any
    // frame has run.
    const int64_t bombs_before = JsonValues::whole(gm.saves.achievement_stats(), "bombs_used", 0);
    h.tap_all(cat);
    gm.apply(run_input::Submit{});
    EXPECT_EQ(JsonValues::whole(gm.saves.achievement_stats(), "bombs_used", 0), bombs_before + 2);
    h.frame(0.45);
    ASSERT_TRUE(gm.run().bomb_animating());
    EXPECT_EQ(gm.run().status_text(), "💣 FUSE LIT!");
    RandomGenerator twin = gm.run().random().rng;  // the targets are chosen; the blast draws next
    // Taken while the targets still stand on the board, so that each blast can be looked up by its
    // place.
    const TileList board_order = gm.run().board().all_tiles();
    h.frame(0.34);
    EXPECT_TRUE(h.view.blasts.empty());
    h.frame(0.01);
    ASSERT_EQ(h.view.blasts.size(), 1u);  // one blast, however many bombs
    const std::vector<BombBlast>& blasts = h.view.blasts[0];
    ASSERT_EQ(blasts.size(), 5u);
    size_t previous = 0;
    for (size_t k = 0; k < blasts.size(); ++k) {
        const BombBlast& blast = blasts[k];
        // A tile that is not on the board gives the list's size as its place, which the next check
        // rejects.
        const size_t place =
            static_cast<size_t>(std::find(board_order.begin(), board_order.end(), blast.tile) - board_order.begin());
        ASSERT_LT(place, board_order.size());
        if (k > 0) {
            // Strictly rising places show both that the blasts run in board order and that no tile
            // is hit twice.
            EXPECT_GT(place, previous);
        }
        previous = place;
        for (const BombBlast::Spark& spark : blast.sparks) {
            // The ranges of x and y differ, so swapping the two draws would change the values.
            // Exact equality works because the twin repeats the same arithmetic.
            EXPECT_EQ(spark.x, twin.randf_range(-98, 98));
            EXPECT_EQ(spark.y, twin.randf_range(-115, 76));
        }
        double x = twin.randf_range(-72, 72);
        double y = twin.randf_range(-88, 42);
        // A blast point too near the middle moves to a fixed one: (10, 20) lies about 22.4 away
        // and becomes (52, -68), while (30, 20), about 36.1 away, stays. Both draws are made
        // either way, so the count per tile does not change.
        if (std::sqrt(x * x + y * y) < 32) {
            x = 52;
            y = -68;
        }
        EXPECT_EQ(blast.blast_x, x);
        EXPECT_EQ(blast.blast_y, y);
        for (const double offset : blast.shake) EXPECT_EQ(offset, twin.randf_range(-9, 9));
        EXPECT_EQ(blast.rotation, twin.randf_range(-1.8, 1.8));
    }
    // Equal states after the last tile rule out an extra or a missing draw anywhere in the blast.
    EXPECT_EQ(gm.run().random().rng.state(), twin.state());
    // The tiles must last until just before the full second; the next 0.01 s removes them and ends
    // the resolution together.
    h.frame(0.99);
    EXPECT_TRUE(gm.run().board().contains(blasts[0].tile));
    h.frame(0.01);
    EXPECT_FALSE(gm.run().board().contains(blasts[0].tile));
    EXPECT_FALSE(gm.run().bomb_animating());
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_EQ(gm.run().status_text(), "💣 BLAST! 5 TILES CLEARED");
    EXPECT_EQ(h.view.only({"score_burst"}).size(), 1u);
    EXPECT_NE(h.view.only({"score_burst"})[0].find(",1,5"), std::string::npos);
}

// C and A both stand in column 0 above two plain tiles. Only those two are lifted, in one call,
// and the word's own letters are not in the count of 2.
TEST(ColumnClear, TwoColumnClearTilesInOneColumnClearItOnce) {
    Harness h;
    h.start_normal_on_empty_board(17);
    GameManager& gm = *h.gm;
    const TileRef e1 = h.put("E", 0);
    const TileRef e2 = h.put("E", 0);
    const TileRef c = h.put("C", 0, TileType::COLUMN_CLEAR);
    const TileRef a = h.put("A", 0, TileType::COLUMN_CLEAR);
    const TileRef t = h.put("T", 1);
    const TileRef s = h.put("S", 1);
    h.put("E", 4);
    h.tap_all({c, a, t});
    gm.apply(run_input::Submit{});
    h.finish_resolution();
    ASSERT_EQ(h.view.lifted.size(), 1u);
    EXPECT_EQ(h.view.lifted[0], (TileList{e1, e2}));
    EXPECT_EQ(gm.run().status_text(), "✖ COLUMN CLEARED! 2 TILES");
    EXPECT_TRUE(gm.run().board().contains(s));  // another column's tiles stay
}

// Starts with 1.2 s left, so adding up would give 4.2 s for one freeze tile and 7.2 s for two;
// both must end at 3.0. Each tile still counts in the statistics.
TEST(Freeze, FreezeGoesBackToThreeSecondsAndDoesNotAddUp) {
    for (const int freezes : {1, 2}) {
        Harness h;
        h.start_normal_on_empty_board(18);
        GameManager& gm = *h.gm;
        // These twelve remain when the word has gone, which is above the ten tiles that a board is
        // topped up to.
        for (int i = 0; i < 12; ++i) h.put("E", i % 6);
        gm.run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 1.2; });
        const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
        h.set_kind(cat[0], TileType::FREEZE);
        if (freezes == 2) h.set_kind(cat[1], TileType::FREEZE);
        h.tap_all(cat);
        gm.apply(run_input::Submit{});
        EXPECT_EQ(gm.run().incoming_freeze_remaining(), 1.2);  // the freeze starts after the resolution
        h.finish_resolution();
        EXPECT_EQ(gm.run().incoming_freeze_remaining(), 3.0);
        EXPECT_EQ(JsonValues::whole(gm.saves.achievement_stats(), "freeze_used", 0), freezes);
    }
}

}  // namespace
}  // namespace glimdrop

namespace glimdrop {
namespace {

TEST(PowerTileTable, EachLevelBurstNamesTheTileItsLevelUnlocksAndOnlyRolledKindsHaveARow) {
    // Taken by reference because the lookup must return the address of this very row. Two rows of
    // the same kind would therefore fail, as one lookup can return only one of them.
    for (const PowerTile& power : POWER_TILES) {
        EXPECT_EQ(power_tile(power.kind), &power);
        // A row without a name has no burst to announce, so its level is not looked up.
        if (!power.name.empty()) {
            EXPECT_EQ(power_unlock_name(power.unlock_level), power.name);
        }
    }
    EXPECT_EQ(power_unlock_name(1), "");
    EXPECT_EQ(power_unlock_name(6), "");
    EXPECT_EQ(power_tile(TileType::NORMAL), nullptr);
    EXPECT_EQ(power_tile(TileType::WORD_SPARK), nullptr);  // earned by a long word, never rolled
}

}  // namespace
}  // namespace glimdrop
