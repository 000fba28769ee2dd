/*
 * The tests place tiles on a board of columns, each a stack with its bottom tile at index 0, and
 * check what removing, clearing and collapsing do to them. place hands back a reference to the
 * very tile the board holds, so a test sees its row change through the reference it kept. Ids
 * start at 1 and come from next_tile_id, which moves on only when a tile is really placed. A tile
 * also stores its own column and row, and these have to be kept in step with its place in the
 * stack.
 */
#include <gtest/gtest.h>

#include "run/board_manager.h"

namespace glimdrop {
namespace {

// Every tile at index i of column c knows it stands at (c, i), and no column overflows.
void expect_consistent(const BoardManager& board) {
    for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) {
        const auto& stack = board.columns[static_cast<size_t>(c)];
        // ASSERT returns from this helper only, so the calling test goes on after a failure here.
        // It also needs the helper to return void.
        ASSERT_LE(static_cast<int64_t>(stack.size()), BoardManager::ROW_COUNT);
        for (size_t i = 0; i < stack.size(); ++i) {
            EXPECT_EQ(stack[i]->column, c);
            EXPECT_EQ(stack[i]->row, static_cast<int64_t>(i));
        }
    }
}

TEST(TileData, ConstructionTakesFiveOptionalArgumentsAndValuesTheLetter) {
    WordTileData plain;
    EXPECT_EQ(plain.tile_id, 0);
    EXPECT_EQ(plain.letter, "");
    EXPECT_EQ(plain.score_value, 1);
    EXPECT_EQ(plain.special_type, TileType::NORMAL);
    EXPECT_FALSE(plain.selected);

    // The score is not an argument: it follows from the letter, and QU gives 10.
    WordTileData tile(7, "QU", 3, 2, true);
    EXPECT_EQ(tile.tile_id, 7);
    EXPECT_EQ(tile.column, 3);
    EXPECT_EQ(tile.row, 2);
    EXPECT_TRUE(tile.falling);
    EXPECT_EQ(tile.score_value, 10);

    // Pins the numbers behind the names, so that reordering the kinds fails here.
    EXPECT_EQ(static_cast<int>(TileType::WILDCARD), 1);
    EXPECT_EQ(static_cast<int>(TileType::COLUMN_CLEAR), 7);
}

TEST(BoardManager, PlaceStacksFromTheBottomAndNumbersTiles) {
    BoardManager board;
    auto first = board.place("C", 2);
    auto second = board.place("A", 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->tile_id, 1);
    EXPECT_EQ(second->tile_id, 2);
    EXPECT_EQ(second->row, 1);
    EXPECT_EQ(board.height(2), 2);
    EXPECT_EQ(board.next_tile_id, 3);
    EXPECT_FALSE(second->falling);
    EXPECT_EQ(second->special_type, TileType::NORMAL);
}

TEST(BoardManager, FullColumnRefusesWithoutSpendingAnId) {
    BoardManager board;
    for (int i = 0; i < BoardManager::ROW_COUNT; ++i) ASSERT_TRUE(board.place("E", 0));
    EXPECT_FALSE(board.can_place(0));
    EXPECT_EQ(board.place("E", 0), nullptr);
    // The ten tiles took ids 1 to 10, so 11 shows that the refused tile took none.
    EXPECT_EQ(board.next_tile_id, 11);
    EXPECT_TRUE(board.can_place(1));
}

TEST(BoardManager, LettersAreTrimmedNotUpperCasedAndValuedFromTheTable) {
    struct Case {
        const char* given;
        const char* letter;
        int64_t value;
    };
    // Trimming comes before the lookup, or " Z " would not get the 10 of Z. The lower-case a keeps
    // its case.
    const Case cases[] = {
        {"QU", "QU", 10}, {" Z ", "Z", 10}, {"a", "a", 1}, {"K", "K", 5}, {"X", "X", 8}, {"W", "W", 4},
    };
    for (const Case& c : cases) {
        BoardManager board;
        auto tile = board.place(c.given, 0);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->letter, c.letter) << c.given;
        EXPECT_EQ(tile->score_value, c.value) << c.given;
    }
}

TEST(BoardManager, BlankLettersTakeTheFallbackByTheIdTheyReceive) {
    // next_tile_id mod 9 into A E I O U T N R S: ids 1..10 give E I O U T N R S A E.
    const char* expected[] = {"E", "I", "O", "U", "T", "N", "R", "S", "A", "E"};
    BoardManager board;
    for (int i = 0; i < 10; ++i) {
        // Empty and all-space letters take turns and must draw on the same fallback. The columns
        // cycle through all six, so none gets more than two tiles.
        auto tile = board.place(i % 2 ? "   " : "", i % 6);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->letter, expected[i]) << "tile " << tile->tile_id;
    }
}

TEST(BoardManager, RemovalGoesByIdentityAndRenumbersRows) {
    BoardManager board;
    auto bottom = board.place("A", 0);
    auto middle = board.place("A", 0);
    auto top = board.place("A", 0);
    // A look-alike with the same letter and position is not the tile on the board.
    auto twin = std::make_shared<WordTileData>(*middle);

    // The column comes from the tile passed in, so it is reported although nothing was removed.
    EXPECT_EQ(board.remove_tiles({twin}), std::vector<int64_t>{0});
    EXPECT_EQ(board.height(0), 3);

    board.remove_tiles({bottom});
    ASSERT_EQ(board.height(0), 2);
    // The tiles above the gap move down one index, and their stored rows follow.
    EXPECT_EQ(board.columns[0][0], middle);
    EXPECT_EQ(board.columns[0][1], top);
    EXPECT_EQ(middle->row, 0);
    EXPECT_EQ(top->row, 1);
    // The removed tile keeps where it was.
    EXPECT_EQ(bottom->row, 0);
    EXPECT_EQ(bottom->column, 0);
    EXPECT_FALSE(board.contains(bottom));
    expect_consistent(board);
}

TEST(BoardManager, RemovalReportsColumnsInTheOrderFirstMet) {
    BoardManager board;
    auto a = board.place("A", 3);
    auto b = board.place("B", 1);
    auto c = board.place("C", 3);
    // Column 3 is met twice but listed once, and the order is that of the argument, not sorted.
    EXPECT_EQ(board.remove_tiles({a, b, c}), (std::vector<int64_t>{3, 1}));
    EXPECT_TRUE(board.is_empty());

    // A tile no longer on the board changes nothing but still names its column.
    auto d = board.place("D", 4);
    EXPECT_EQ(board.remove_tiles({a, d}), (std::vector<int64_t>{3, 4}));
}

TEST(BoardManager, AllTilesListsColumnByColumnBottomFirst) {
    BoardManager board;
    // Placed first but expected last, so the order must come from the position and not from the
    // id.
    auto c1r0 = board.place("A", 1);
    auto c0r0 = board.place("B", 0);
    auto c0r1 = board.place("C", 0);
    EXPECT_EQ(board.all_tiles(), (std::vector<TileRef>{c0r0, c0r1, c1r0}));
    EXPECT_EQ(board.tile_count(), 3);
}

TEST(BoardManager, ClearEmptiesButIdsCarryOn) {
    BoardManager board;
    board.place("A", 0);
    board.place("B", 5);
    board.clear();
    EXPECT_TRUE(board.is_empty());
    EXPECT_EQ(board.tile_count(), 0);
    // Ids 1 and 2 were spent before the clear.
    EXPECT_EQ(board.place("C", 2)->tile_id, 3);
}

TEST(BoardManager, CollapseRenumbersOnlyTheListedColumns) {
    BoardManager board;
    auto a = board.place("A", 0);
    auto b = board.place("B", 1);
    // Both rows are made wrong on purpose. Collapsing column 1 sets b back to its index 0, while a
    // keeps the wrong 5 because column 0 was not listed.
    board.edit(a).row = 5;
    board.edit(b).row = 7;
    board.collapse_columns({1});
    EXPECT_EQ(b->row, 0);
    EXPECT_EQ(a->row, 5);
}

}  // namespace
}  // namespace glimdrop
