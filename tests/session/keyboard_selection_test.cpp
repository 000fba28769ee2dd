/*
 * Checks which tile a typed letter picks and which one the spark key picks, on small boards
 * written as text. Each table row holds a board and the square expected, plus a key for letters;
 * the tests build the board with board_of, ask KeyboardSelection for a tile and hand the answer to
 * expect_at. Every row gets a newly built board, so rows do not affect each other and can be added
 * in any order. A separate test checks that asking for a tile leaves the board's selection alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/keyboard_selection.h"

namespace glimdrop {
namespace {

// A board written column by column, bottom up. Each tile is its letters followed by marks:
// '2' '3' double/triple score, 'f' freeze, 'b' bomb, 'c' column clear, 'w' wildcard,
// 's' word spark, '+' selected, '!' still falling.
using Columns = std::vector<std::vector<std::string>>;

// Tiles are placed in the order written, so the first string of a column ends up at row 0 and the
// expected squares can be read off the text. "QU2" splits into the letter "QU" and the mark '2'.
BoardManager board_of(const Columns& columns) {
    BoardManager board;
    for (size_t c = 0; c < columns.size(); ++c) {
        for (const std::string& text : columns[c]) {
            std::string letter;
            size_t i = 0;
            while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') letter += text[i++];
            WordTileData& tile = board.edit(board.place(letter, int64_t(c)));
            // Goes on from where the letters stopped. Kind marks overwrite each other, so the last
            // one counts, while '+' and '!' set flags of their own and combine with a kind, as in
            // "A2!".
            for (; i < text.size(); ++i) {
                switch (text[i]) {
                    case '2':
                        tile.special_type = TileType::DOUBLE_SCORE;
                        break;
                    case '3':
                        tile.special_type = TileType::TRIPLE_SCORE;
                        break;
                    case 'f':
                        tile.special_type = TileType::FREEZE;
                        break;
                    case 'b':
                        tile.special_type = TileType::BOMB;
                        break;
                    case 'c':
                        tile.special_type = TileType::COLUMN_CLEAR;
                        break;
                    case 'w':
                        tile.special_type = TileType::WILDCARD;
                        break;
                    case 's':
                        tile.special_type = TileType::WORD_SPARK;
                        break;
                    case '+':
                        tile.selected = true;
                        break;
                    case '!':
                        tile.falling = true;
                        break;
                    default:
                        // A mistyped mark fails the test instead of quietly leaving a plain tile,
                        // and the rest of the board is still built.
                        ADD_FAILURE() << "unknown mark in " << text;
                }
            }
        }
    }
    return board;
}

struct Square {
    int column = -1;  // -1: no tile
    int row = -1;
};
constexpr Square NONE{};

std::string where(const TileRef& tile) {
    if (!tile) return "no tile";
    return "(" + std::to_string(tile->column) + "," + std::to_string(tile->row) + ")";
}

// Compares the found tile with the one on the expected square, not their letters, so one A is not
// taken for another. A negative column alone means that nothing may be found; otherwise the square
// must exist on the board, as the indexes are not checked.
void expect_at(const BoardManager& board, const TileRef& found, Square expected, const std::string& name) {
    if (expected.column < 0) {
        EXPECT_EQ(found, nullptr) << name << ": got " << where(found);
        return;
    }
    const TileRef wanted = board.columns[size_t(expected.column)][size_t(expected.row)];
    EXPECT_EQ(found, wanted) << name << ": got " << where(found);
}

struct LetterCase {
    const char* name;
    Columns board;
    char key;
    Square expected;
};

// Selected and falling tiles drop out before power tiles are preferred: {"A"}, {"Ab+"} gives
// (0,0), though the bomb would win if it were free. '@', '[' and '{' border the letter ranges, and
// 0xC1 is 'A' with the top bit set, so a key cut to seven bits would wrongly match.
const LetterCase LETTER_CASES[] = {
    {"the first in board order: column 0 bottom up, then column 1", {{"B", "A", "A"}, {"A"}}, 'A', {0, 1}},
    {"board order runs down the columns, not across rows", {{"B", "B", "A"}, {"A"}}, 'A', {0, 2}},
    {"a power tile before an earlier plain one", {{"A", "A"}, {"B", "A2"}}, 'A', {1, 1}},
    {"the first of several power tiles", {{"A", "Ab"}, {"Af"}}, 'A', {0, 1}},
    {"triple score counts as power", {{"A"}, {"A3"}}, 'A', {1, 0}},
    {"freeze counts as power", {{"A"}, {"Af"}}, 'A', {1, 0}},
    {"bomb counts as power", {{"A"}, {"Ab"}}, 'A', {1, 0}},
    {"column clear counts as power", {{"A"}, {"Ac"}}, 'A', {1, 0}},
    {"wildcard counts as power", {{"A"}, {"Aw"}}, 'A', {1, 0}},
    {"a power tile of another letter does not count", {{"A", "Bb"}, {"A"}}, 'A', {0, 0}},
    {"selected tiles are skipped", {{"A+", "A"}}, 'A', {0, 1}},
    {"a selected power tile gives way to a free plain one", {{"A"}, {"Ab+"}}, 'A', {0, 0}},
    {"falling tiles are skipped", {{"A!"}, {"A"}}, 'A', {1, 0}},
    {"a falling power tile gives way to a settled plain one", {{"A"}, {"A2!"}}, 'A', {0, 0}},
    {"a word spark is not picked by its letter", {{"As", "A"}}, 'A', {0, 1}},
    {"a lone word spark answers no letter", {{"As"}}, 'A', NONE},
    {"every tile of the letter taken: nothing", {{"A+", "A!"}, {"B"}}, 'A', NONE},
    {"no tile of the letter: nothing", {{"B", "C"}}, 'A', NONE},
    {"an empty board: nothing", {}, 'E', NONE},
    {"Q picks a QU tile", {{"U", "QU"}}, 'Q', {0, 1}},
    {"U does not pick a QU tile", {{"QU"}}, 'U', NONE},
    {"lower case is the same letter", {{"B", "A"}, {"A2"}}, 'a', {1, 0}},
    {"lower case q picks a QU tile", {{"QU"}}, 'q', {0, 0}},
    {"Z, the last letter", {{"A", "Z"}}, 'Z', {0, 1}},
    {"not a letter: a digit", {{"A"}}, '1', NONE},
    {"not a letter: space", {{"A"}}, ' ', NONE},
    {"not a letter: just before A", {{"A"}}, '@', NONE},
    {"not a letter: just after Z", {{"Z"}}, '[', NONE},
    {"not a letter: just after z", {{"Z"}}, '{', NONE},
    {"not a letter: a byte past ASCII", {{"A"}}, char(0xC1), NONE},
};

TEST(KeyboardSelection, ALetterPicksItsTile) {
    for (const LetterCase& c : LETTER_CASES) {
        const BoardManager board = board_of(c.board);
        expect_at(board, KeyboardSelection::tile_for_letter(board, c.key), c.expected, c.name);
    }
}

TEST(KeyboardSelection, PickingLeavesTheBoardAsItWas) {
    const BoardManager board = board_of({{"A", "Ab"}, {"A+"}});
    const TileRef picked = KeyboardSelection::tile_for_letter(board, 'A');
    // Stops here on an empty result, since the next line reads through it.
    ASSERT_NE(picked, nullptr);
    EXPECT_FALSE(picked->selected);
    EXPECT_TRUE(board.columns[1][0]->selected);
    EXPECT_EQ(board.all_tiles().size(), 3u);
}

struct SparkCase {
    const char* name;
    Columns board;
    Square expected;
};

// No key is needed because a spark's letter plays no part: with "Es!" falling in column 0, the
// settled "Os" at (1,0) is the answer.
const SparkCase SPARK_CASES[] = {
    {"none on the board", {{"A", "Ab"}, {"B2"}}, NONE},
    {"an empty board", {}, NONE},
    {"the one on the board", {{"A"}, {"B", "Es"}}, {1, 1}},
    {"the first in board order", {{"A", "Es"}, {"Os"}}, {0, 1}},
    {"a falling one is skipped", {{"Es!"}, {"Os"}}, {1, 0}},
    {"only a falling one: nothing", {{"A", "Es!"}}, NONE},
};

TEST(KeyboardSelection, TheSparkKeyFindsAWordSpark) {
    for (const SparkCase& c : SPARK_CASES) {
        const BoardManager board = board_of(c.board);
        expect_at(board, KeyboardSelection::word_spark_tile(board), c.expected, c.name);
    }
}

}  // namespace
}  // namespace glimdrop
