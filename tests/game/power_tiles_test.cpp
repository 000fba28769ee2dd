// Power tiles: the bomb's targets and blast draws, the column clear and the freeze.

#include "game_test_support.h"

#include "persistence/save_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

// A bomb's pick within a column's free tiles, replayed on a twin: the drawn tile leaves the column.
TileRef take_pick(RandomGenerator& twin, TileList& column) {
    // The range includes both ends, hence size - 1; the column must hold at least one tile.
    const int64_t j = twin.randi_range(0, static_cast<int64_t>(column.size()) - 1);
    TileRef tile = column[static_cast<size_t>(j)];
    column.erase(column.begin() + j);
    return tile;
}

// Column 0 stands at 8 against 3, so it is the only tallest column for all five picks. Each pick
// makes two draws, first among the tallest columns and then among that column's free tiles.
TEST(Bomb, TallestColumnGivesAllFiveTargetsWithTwoDrawsEach) {
    Harness h;
    h.start_normal_on_empty_board(13);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 8; ++i) h.put("E", 0);
    for (int i = 0; i < 3; ++i) h.put("E", 1);
    for (int i = 0; i < 3; ++i) h.put("E", 2);
    TileList column = gm.board.columns[0];
    // A copy of the generator, taken before the call, makes the same draws as the game without
    // disturbing it.
    RandomGenerator twin = gm.random.rng;
    TileList expected;
    for (int pick = 0; pick < 5; ++pick) {
        // With one candidate the result can only be 0, but the call has to be made so that the
        // twin stays in step with the game.
        EXPECT_EQ(twin.randi_range(0, 0), 0);
        expected.push_back(take_pick(twin, column));
    }
    EXPECT_EQ(gm._bomb_targets(), expected);
    // Equal next values show that the game made as many draws as the twin, which equal targets
    // alone would not prove.
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
}

TEST(Bomb, ColumnWhoseTilesAreAllTargetedGivesWayToTheNextTallest) {
    Harness h;
    h.start_normal_on_empty_board(19);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 3; ++i) h.put("E", 2);
    for (int i = 0; i < 2; ++i) h.put("E", 4);
    std::array<TileList, 2> free_tiles = {gm.board.columns[2], gm.board.columns[4]};
    RandomGenerator twin = gm.random.rng;
    TileList expected;
    // Columns rank by their full height, not by their free tiles. After one pick both columns have
    // two free tiles, yet column 2 still stands at 3 against 2 and gives picks until its three
    // tiles are gone; column 4 gives the last two.
    for (int pick = 0; pick < 5; ++pick) {
        TileList& column = free_tiles[pick < 3 ? 0 : 1];
        EXPECT_EQ(twin.randi_range(0, 0), 0);
        expected.push_back(take_pick(twin, column));
    }
    EXPECT_EQ(gm._bomb_targets(), expected);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
}

TEST(Bomb, EqualTallColumnsShareThePicks) {
    Harness h;
    h.start_normal_on_empty_board(14);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 6; ++i) h.put("E", 0);
    for (int i = 0; i < 6; ++i) h.put("E", 1);
    for (int i = 0; i < 2; ++i) h.put("E", 2);
    std::array<TileList, 2> free_tiles = {gm.board.columns[0], gm.board.columns[1]};
    RandomGenerator twin = gm.random.rng;
    TileList expected;
    for (int pick = 0; pick < 5; ++pick) {
        // Both columns keep their height of 6 while tiles are only targeted, so the tie lasts
        // through all five picks and the column draw stays 0 to 1.
        const auto i = static_cast<size_t>(twin.randi_range(0, 1));
        expected.push_back(take_pick(twin, free_tiles[i]));
    }
    EXPECT_EQ(gm._bomb_targets(), expected);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
}

TEST(Bomb, ThreeTilesLeftAreAllTargetedAfterSixDraws) {
    Harness h;
    h.start_normal_on_empty_board(15);
    GameManager& gm = *h.gm;
    h.put("A", 1);
    h.put("B", 3);
    h.put("C", 4);
    RandomGenerator twin = gm.random.rng;
    const TileList targets = gm._bomb_targets();
    EXPECT_EQ(targets.size(), 3u);
    // The spans come in pairs of column and tile. Three columns of height 1 tie, so the column
    // draw runs 0 to 2, then 0 to 1, then 0 to 0, and each tile draw is 0 to 0. After the third
    // pair no free tile is left and the picking stops short of five.
    for (const int64_t span : {2, 0, 1, 0, 0, 0}) twin.randi_range(0, span);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
    // An empty board: no target, no draw.
    gm.board = BoardManager();
    RandomGenerator still = gm.random.rng;
    EXPECT_TRUE(gm._bomb_targets().empty());
    EXPECT_EQ(gm.random.rng.state(), still.state());
}

// Follows a bomb word from submission to the cleared tiles. The sums of the frame lengths mark the
// limits: the fuse is lit by 0.45 s, the blast comes 0.35 s later, and the tiles leave the board
// one second after that.
TEST(Bomb, BlastDrawsSeventeenRealsPerTileInBoardOrderAndWaitsItsTimes) {
    Harness h;
    h.start_normal_on_empty_board(16);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 24; ++i) h.put("E", i % 6);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    cat[0]->special_type = TileType::BOMB;
    cat[2]->special_type = TileType::BOMB;
    const int64_t bombs_before = SaveValues::whole(gm.saves.achievement_stats(), "bombs_used", 0);
    h.tap_all(cat);
    gm._submit_word();
    EXPECT_EQ(SaveValues::whole(gm.saves.achievement_stats(), "bombs_used", 0), bombs_before + 2);
    h.frame(0.45);
    ASSERT_TRUE(gm.bomb_animating);
    EXPECT_EQ(gm.status_text, "💣 FUSE LIT!");
    RandomGenerator twin = gm.random.rng;  // the targets are chosen; the blast draws next
    const TileList board_order = gm.board.all_tiles();
    h.frame(0.34);
    EXPECT_TRUE(h.view.blasts.empty());
    h.frame(0.01);
    ASSERT_EQ(h.view.blasts.size(), 1u);  // one blast, however many bombs
    const std::vector<BombBlast>& blasts = h.view.blasts[0];
    ASSERT_EQ(blasts.size(), 5u);
    size_t previous = 0;
    for (size_t k = 0; k < blasts.size(); ++k) {
        const BombBlast& blast = blasts[k];
        // A tile that is not on the board would give the end position, which the assertion below
        // rejects before the order is compared.
        const size_t place =
            static_cast<size_t>(std::find(board_order.begin(), board_order.end(), blast.tile) - board_order.begin());
        ASSERT_LT(place, board_order.size());
        if (k > 0) {
            EXPECT_GT(place, previous);
        }
        previous = place;
        // The twin has to draw in the game's own sequence: x and y of each spark, then the tile's
        // throw, its shake offsets and its rotation. Any other order gives different numbers.
        for (const BombBlast::Spark& spark : blast.sparks) {
            EXPECT_EQ(spark.x, twin.randf_range(-98, 98));
            EXPECT_EQ(spark.y, twin.randf_range(-115, 76));
        }
        double x = twin.randf_range(-72, 72);
        double y = twin.randf_range(-88, 42);
        // A throw shorter than 32 is replaced by a fixed one. A draw of (20, 10) has length about
        // 22.4 and becomes (52, -68); the two draws are still spent.
        if (std::sqrt(x * x + y * y) < 32) {
            x = 52;
            y = -68;
        }
        EXPECT_EQ(blast.blast_x, x);
        EXPECT_EQ(blast.blast_y, y);
        for (const double offset : blast.shake) EXPECT_EQ(offset, twin.randf_range(-9, 9));
        EXPECT_EQ(blast.rotation, twin.randf_range(-1.8, 1.8));
    }
    EXPECT_EQ(gm.random.rng.state(), twin.state());
    h.frame(0.99);
    EXPECT_TRUE(gm.board.contains(blasts[0].tile));
    h.frame(0.01);
    EXPECT_FALSE(gm.board.contains(blasts[0].tile));
    EXPECT_FALSE(gm.bomb_animating);
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_EQ(gm.status_text, "💣 BLAST! 5 TILES CLEARED");
    EXPECT_EQ(h.view.only({"score_burst"}).size(), 1u);
    EXPECT_NE(h.view.only({"score_burst"})[0].find(",1,5"), std::string::npos);
}

// The tiles of the word itself are not part of the clear: column 0 holds four tiles, but only e1
// and e2 are lifted and counted. A second clear of the same column adds neither another lift nor
// more tiles.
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
    gm._submit_word();
    h.finish_resolution();
    ASSERT_EQ(h.view.lifted.size(), 1u);
    EXPECT_EQ(h.view.lifted[0], (TileList{e1, e2}));
    EXPECT_EQ(gm.status_text, "✖ COLUMN CLEARED! 2 TILES");
    EXPECT_TRUE(gm.board.contains(s));  // another column's tiles stay
}

// With 1.2 s left, a freeze sets the time to 3.0 instead of adding up to 4.2, and two freeze tiles
// in one word give 3.0 as well. The statistic still counts each freeze tile, so it reads 1 or 2.
TEST(Freeze, FreezeGoesBackToThreeSecondsAndDoesNotAddUp) {
    for (const int freezes : {1, 2}) {
        Harness h;
        h.start_normal_on_empty_board(18);
        GameManager& gm = *h.gm;
        for (int i = 0; i < 12; ++i) h.put("E", i % 6);
        gm.incoming_freeze_remaining = 1.2;
        const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
        cat[0]->special_type = TileType::FREEZE;
        if (freezes == 2) cat[1]->special_type = TileType::FREEZE;
        h.tap_all(cat);
        gm._submit_word();
        EXPECT_EQ(gm.incoming_freeze_remaining, 1.2);  // the freeze starts after the resolution
        h.finish_resolution();
        EXPECT_EQ(gm.incoming_freeze_remaining, 3.0);
        EXPECT_EQ(SaveValues::whole(gm.saves.achievement_stats(), "freeze_used", 0), freezes);
    }
}

}  // namespace
}  // namespace glimdrop
