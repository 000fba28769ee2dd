// Power tiles: the word spark's search, its placing and its use, the bomb's targets and blast
// draws, the column clear and the freeze.

#include "game_test_support.h"

#include "persistence/save_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

// A twin of the run's random source taken past the next tile's column and the spark's
// five-letter sample, the draws a new tile makes while a spark is owed.
RandomService twin_past_the_spark_search(GameManager& gm) {
    RandomService twin = gm.random;
    BoardManager twin_board = gm.board;
    twin.choose_next_column(twin_board, gm.level);
    gm.dictionary.sample_five_words(twin.rng, 450);
    return twin;
}

// The tile the last spawn placed, or none.
TileRef last_spawned(const GameManager& gm) {
    TileRef spawned;
    for (const TileRef& tile : gm.board.all_tiles()) {
        if (tile->tile_id == gm.last_spawned_id) spawned = tile;
    }
    return spawned;
}

// A bomb's pick within a column's free tiles, replayed on a twin: the drawn tile leaves the column.
TileRef take_pick(RandomGenerator& twin, TileList& column) {
    const int64_t j = twin.randi_range(0, static_cast<int64_t>(column.size()) - 1);
    TileRef tile = column[static_cast<size_t>(j)];
    column.erase(column.begin() + j);
    return tile;
}

TEST(WordSpark, SearchMatchesTokensToTheFirstFreeTilesInBoardOrder) {
    struct Case {
        std::string name;
        std::vector<std::vector<std::string>> columns;  // bottom up
        std::vector<std::string> candidates;
        std::vector<std::string> found;  // "c:r" of the matched tiles, in the word's order
    };
    const std::vector<Case> cases = {
        {"a plain word", {{"S", "T"}, {"O"}, {"N", "E"}}, {"stone"}, {"0:0", "0:1", "1:0", "2:0", "2:1"}},
        {"repeated letters take the first free ones", {{"E", "S"}, {"T", "E"}, {"E", "N", "O"}}, {"tones"},
         {"1:0", "2:2", "2:1", "0:0", "0:1"}},
        {"a qu word matches four tiles", {{"QU", "I"}, {"E", "T"}}, {"quiet"}, {"0:0", "0:1", "1:0", "1:1"}},
        {"a bare q never matches", {{"QU", "A", "I", "D", "S"}}, {"qaids"}, {}},
        {"too few tiles of a letter", {{"S", "T", "O", "N"}}, {"stone"}, {}},
        {"the first candidate that succeeds wins",
         {{"P", "L", "A", "N", "T"}, {"S", "O"}},
         {"quiet", "stone", "plant", "tones"},
         {"0:0", "0:1", "0:2", "0:3", "0:4"}},
        {"fewer than four tiles fail", {{"QU", "QU", "A"}}, {"ququa"}, {}},
        {"no candidates", {{"S", "T", "O", "N", "E"}}, {}, {}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        for (size_t column = 0; column < c.columns.size(); ++column) {
            for (const std::string& letter : c.columns[column]) h.put(letter, static_cast<int64_t>(column));
        }
        // Falling and selected tiles are free for the search like any other.
        h.gm->board.columns[0][0]->falling = true;
        h.gm->board.columns[0][0]->selected = true;
        std::vector<std::string> found;
        for (const TileRef& tile : h.gm->_match_word_spark(c.candidates)) {
            found.push_back(std::to_string(tile->column) + ":" + std::to_string(tile->row));
        }
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(WordSpark, SearchDrawsItsWholeSampleFirst) {
    Harness h;
    h.start_normal_on_empty_board(5);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    RandomGenerator twin = gm.random.rng;
    const std::vector<std::string> sample = gm.dictionary.sample_five_words(twin, 450);
    const std::vector<TileRef> found = gm._find_word_spark_tiles();
    EXPECT_EQ(found, gm._match_word_spark(sample));
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
}

TEST(WordSpark, OwedSparkGoesToTheFirstNewTileThatCompletesAWord) {
    Harness h;
    h.start_normal_on_empty_board(21);
    GameManager& gm = *h.gm;
    gm.word_spark_pending = true;
    h.put_word({"S", "T", "O", "N"}, {0, 1, 2, 3});
    gm.letter_queue = {"E"};  // the new tile's letter completes "stone"

    RandomService twin = twin_past_the_spark_search(gm);
    gm._spawn_tile();
    const TileRef spawned = last_spawned(gm);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->letter, "E");
    EXPECT_EQ(spawned->special_type, TileType::WORD_SPARK);
    EXPECT_FALSE(gm.word_spark_pending);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.rng.next_u32());  // no kind was rolled
}

TEST(WordSpark, OwedSparkWithNoWordOnTheBoardStaysOwedAndTheKindIsRolled) {
    Harness h;
    h.start_normal_on_empty_board(22);
    GameManager& gm = *h.gm;
    gm.word_spark_pending = true;
    h.put_word({"Z", "Z", "X"}, {0, 1, 2});
    gm.letter_queue = {"Z", "Z"};
    RandomService twin = twin_past_the_spark_search(gm);
    const TileType kind = twin.next_special_type(gm.level);
    gm._spawn_tile();
    const TileRef spawned = last_spawned(gm);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->special_type, kind);
    EXPECT_TRUE(gm.word_spark_pending);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.rng.next_u32());
}

TEST(WordSpark, WithNoFiveLetterWordsNoSparkIsEverPlacedAndNothingIsDrawnForIt) {
    Harness h(std::vector<std::string>{"cat", "stones", "planet", "garden", "strong", "string"});
    h.start_normal_on_empty_board(23);
    GameManager& gm = *h.gm;
    gm.word_spark_pending = true;
    gm.letter_queue = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (int i = 0; i < 8; ++i) {
        RandomService twin = gm.random;
        BoardManager twin_board = gm.board;
        twin.choose_next_column(twin_board, gm.level);
        twin.next_special_type(gm.level);
        gm._spawn_tile();
        EXPECT_EQ(gm.random.rng.state(), twin.rng.state());
    }
    EXPECT_TRUE(gm.word_spark_pending);
    for (const TileRef& tile : gm.board.all_tiles()) EXPECT_NE(tile->special_type, TileType::WORD_SPARK);
}

TEST(WordSpark, TapReplacesTheSelectionWithTheFoundWordAndSubmitsItAfterTheHighlight) {
    Harness h;
    h.start_normal_on_empty_board(3);
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("E", column);
    const auto stone = h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const auto held = h.put_word({"D", "O", "G"}, {0, 1, 2});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    h.tap_all(held);
    h.sound.events.clear();

    gm._tap_tile(spark);
    EXPECT_TRUE(gm.resolving_word);
    EXPECT_FALSE(gm.board.contains(spark));
    ASSERT_EQ(gm.selected.size(), 5u);
    for (const TileRef& tile : held) {
        const bool found = std::find(gm.selected.begin(), gm.selected.end(), tile) != gm.selected.end();
        EXPECT_EQ(tile->selected, found);
    }
    for (const TileRef& tile : gm.selected) EXPECT_TRUE(tile->selected);
    EXPECT_EQ(gm.status_text, "✦ WORD SPARK FOUND A WORD!");
    EXPECT_EQ(gm.status_color, "#f0a6ff");
    EXPECT_TRUE(h.sound.events.empty());  // no tone for a spark

    const std::string word = gm._selected_word();
    h.frame(1.14);
    EXPECT_EQ(gm.words_made, 0);
    h.frame(0.01);
    EXPECT_EQ(gm.words_made, 1);  // submitted like a spelled word
    EXPECT_TRUE(gm.resolving_word);
    h.finish_resolution();
    EXPECT_EQ(run_time::lower(gm.longest_word), word);
    EXPECT_FALSE(gm.word_spark_pending);  // a five-letter word never owes a new spark
}

TEST(WordSpark, SparkThatFindsNothingStaysAndTheSelectionToo) {
    Harness h;
    h.start_normal_on_empty_board(4);
    GameManager& gm = *h.gm;
    const auto held = h.put_word({"Z", "Z", "X"}, {0, 1, 2});
    const TileRef spark = h.put("Z", 3, TileType::WORD_SPARK);
    h.tap_all(held);
    gm._tap_tile(spark);
    EXPECT_EQ(gm.status_text, "✦ WORD SPARK NEEDS A 5-LETTER WORD");
    EXPECT_TRUE(gm.board.contains(spark));
    EXPECT_EQ(gm.selected, held);
    EXPECT_FALSE(gm.resolving_word);
}

TEST(WordSpark, SparkAmongItsOwnFoundTilesIsScoredThoughOffTheBoard) {
    Harness h;
    h.start_normal_on_empty_board(6);
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("A", column);
    h.put_word({"S", "T", "O", "N"}, {0, 1, 2, 3});
    const TileRef spark = h.put("E", 4, TileType::WORD_SPARK);
    gm._tap_tile(spark);
    ASSERT_EQ(gm.selected.size(), 5u);
    EXPECT_NE(std::find(gm.selected.begin(), gm.selected.end(), spark), gm.selected.end());
    EXPECT_FALSE(gm.board.contains(spark));
    h.finish_resolution();
    EXPECT_EQ(gm.words_made, 1);
    EXPECT_EQ(gm.highest_word_score, 120 + 5 * 5);
}

TEST(WordSpark, HighlightAcrossAPauseSubmitsWhenTheRunGoesOn) {
    Harness h;
    h.start_normal_on_empty_board(8);
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    gm._tap_tile(spark);
    h.frame(0.5);
    gm._toggle_pause();
    h.run_for(5.0);
    EXPECT_TRUE(gm.resolving_word);  // the highlight waits behind the pause menu
    EXPECT_EQ(gm.words_made, 0);
    gm._toggle_pause();
    h.frame();
    EXPECT_EQ(gm.words_made, 1);
    h.finish_resolution();
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_TRUE(gm.running);

    // Paused by the pause button during a word's resolution: the word resolves, the run stays paused.
    h.tap_all(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    gm._submit_word();
    gm._toggle_pause();
    h.run_for(1.0);
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(gm.words_made, 2);
}

TEST(WordSpark, ClearDuringTheHighlightSpendsTheSparkOnNothing) {
    Harness h;
    h.start_normal_on_empty_board(9);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    gm._tap_tile(spark);
    gm._clear_selection();
    h.run_for(1.2);
    EXPECT_EQ(gm.status_text, "Choose at least 3 letters");
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_FALSE(gm.board.contains(spark));
    EXPECT_EQ(gm.words_made, 0);
}

TEST(WordSpark, LeavingDuringTheHighlightLeavesTheNewRunAlone) {
    Harness h;
    h.start_normal_on_empty_board(10);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    gm._tap_tile(h.put("Z", 5, TileType::WORD_SPARK));
    gm._toggle_pause();
    gm._show_home();
    h.view.events.clear();
    h.run_for(3.0);
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_EQ(gm.words_made, 0);
    EXPECT_TRUE(h.view.events.empty());
}

TEST(WordSpark, HighlightDoesNotCountTowardTheComboWindow) {
    Harness h;
    h.start_normal_on_empty_board(12);
    GameManager& gm = *h.gm;
    gm.incoming_freeze_remaining = 1e9;
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    h.make_word(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    h.run_for(3.5);
    gm._tap_tile(h.put("Z", 5, TileType::WORD_SPARK));
    h.finish_resolution();
    EXPECT_EQ(gm.combo, 2);
}

TEST(Bomb, TallestColumnGivesAllFiveTargetsWithTwoDrawsEach) {
    Harness h;
    h.start_normal_on_empty_board(13);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 8; ++i) h.put("E", 0);
    for (int i = 0; i < 3; ++i) h.put("E", 1);
    for (int i = 0; i < 3; ++i) h.put("E", 2);
    TileList column = gm.board.columns[0];
    RandomGenerator twin = gm.random.rng;
    TileList expected;
    for (int pick = 0; pick < 5; ++pick) {
        EXPECT_EQ(twin.randi_range(0, 0), 0);
        expected.push_back(take_pick(twin, column));
    }
    EXPECT_EQ(gm._bomb_targets(), expected);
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
    for (const int64_t span : {2, 0, 1, 0, 0, 0}) twin.randi_range(0, span);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());
    // An empty board: no target, no draw.
    gm.board = BoardManager();
    RandomGenerator still = gm.random.rng;
    EXPECT_TRUE(gm._bomb_targets().empty());
    EXPECT_EQ(gm.random.rng.state(), still.state());
}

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
        const size_t place = static_cast<size_t>(std::find(board_order.begin(), board_order.end(), blast.tile) -
                                                 board_order.begin());
        ASSERT_LT(place, board_order.size());
        if (k > 0) {
            EXPECT_GT(place, previous);
        }
        previous = place;
        for (const BombBlast::Spark& spark : blast.sparks) {
            EXPECT_EQ(spark.x, twin.randf_range(-98, 98));
            EXPECT_EQ(spark.y, twin.randf_range(-115, 76));
        }
        double x = twin.randf_range(-72, 72);
        double y = twin.randf_range(-88, 42);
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
