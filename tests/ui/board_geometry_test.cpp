/*
 * Checks how a panel's size is turned into a grid of six columns and ten rows, and how a point is
 * turned back into the tile under it. The tile size is the smaller of what the width and the
 * height allow, with 7 units around and between the squares. Presses then use the same squares, so
 * drawing and tapping agree.
 */
#include <gtest/gtest.h>

#include "ui/board_geometry.h"

using namespace glimdrop;

namespace {

// A board with `heights[c]` tiles in column c.
BoardManager board_with(std::initializer_list<int> heights) {
    BoardManager board;
    int c = 0;
    for (int h : heights) {
        // Each tile lands on top of the column, so rows fill from 0 upward.
        for (int i = 0; i < h; ++i) board.place("A", c);
        ++c;
    }
    return board;
}

}  // namespace

TEST(BoardGeometry, HeightDecidesTheTileSizeAndTheGridHangsFromTheBottomLeft) {
    const BoardGeometry g(QSizeF(625, 897));
    // The height allows (897 - 11 * 7) / 10 = 82 and the width (625 - 7 * 7) / 6 = 96, so the
    // smaller 82 is used.
    EXPECT_DOUBLE_EQ(g.tile_size(), 82.0);
    EXPECT_EQ(g.square(0, 0), QRectF(7, 808, 82, 82));
    EXPECT_DOUBLE_EQ(g.square(5, 0).x(), 452.0);
    EXPECT_DOUBLE_EQ(g.square(0, 9).y(), 7.0);
    // 91 units stay empty at the right.
    EXPECT_DOUBLE_EQ(625.0 - g.square(5, 0).right(), 91.0);
}

TEST(BoardGeometry, WidthDecidesAndTheSpareHeightStaysAtTheTop) {
    const BoardGeometry g(QSizeF(400, 1200));
    EXPECT_DOUBLE_EQ(g.tile_size(), (400.0 - 49.0) / 6.0);
    EXPECT_DOUBLE_EQ(g.square(0, 0).bottom(), 1200.0 - 7.0);
    // Tiles of 58.5 put the top of row 9 at 545, far below the margin.
    EXPECT_GT(g.square(0, 9).top(), 7.0);
    EXPECT_DOUBLE_EQ(g.square(5, 0).right(), 400.0 - 7.0);
}

TEST(BoardGeometry, PressesHitTheSquareWithLeftAndTopEdgesInside) {
    const BoardManager board = board_with({2, 1, 0, 0, 0, 1});
    const BoardGeometry g(QSizeF(625, 897));
    struct Case {
        QPointF at;
        int column;  // -1: nothing
        int row;
    };
    // Column 0 covers x from 7 to 89, row 0 covers y from 808 to 890 and row 1 covers y from 719
    // to 801.
    const Case cases[] = {
        {{7, 808}, 0, 0},                                                 // the top-left corner is inside
        {{88.9, 889.9}, 0, 0}, {{89, 850}, -1, 0},                        // the right edge of column 0 is outside
        {{50, 890}, -1, 0},                                               // the bottom edge too
        {{92, 850}, -1, 0},                                               // the gap between columns
        {{50, 804}, -1, 0},                                               // the gap between rows
        {{50, 760}, 0, 1},     {{100, 850}, 1, 0},  {{100, 760}, -1, 0},  // an empty square
        {{460, 850}, 5, 0},    {{600, 850}, -1, 0},                       // the spare width at the right
        {{-1, 850}, -1, 0},
    };
    for (const Case& c : cases) {
        TileRef hit = g.hit(board, c.at);
        if (c.column < 0) {
            EXPECT_EQ(hit, nullptr) << c.at.x() << "," << c.at.y();
        } else {
            ASSERT_NE(hit, nullptr) << c.at.x() << "," << c.at.y();
            EXPECT_EQ(hit, board.columns[size_t(c.column)][size_t(c.row)]);
        }
    }
}

TEST(BoardGeometry, FallingTilesAndUnlaidPanelsTakeNoTaps) {
    BoardManager board = board_with({1});
    board.edit(board.columns[0][0]).falling = true;
    EXPECT_EQ(BoardGeometry(QSizeF(625, 897)).hit(board, {40, 850}), nullptr);
    board.edit(board.columns[0][0]).falling = false;
    EXPECT_NE(BoardGeometry(QSizeF(625, 897)).hit(board, {40, 850}), nullptr);
    // The gaps alone take 49 units, more than this width, so no tile size above zero is left.
    EXPECT_EQ(BoardGeometry(QSizeF(9.5, 897)).hit(board, {5, 890}), nullptr);
}
