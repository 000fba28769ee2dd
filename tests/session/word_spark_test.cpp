// The word spark: its search, its placing on a new tile and its use.

#include "base/word_text.h"
#include "game_test_support.h"
#include "run/word_spark_search.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;

// A twin of the run's random source taken past the next tile's column and the spark's
// five-letter sample, the draws a new tile makes while a spark is owed.
RandomService twin_past_the_spark_search(GameManager& gm) {
    // The service is copied by value, so draws made on the twin leave the run's own source where
    // it was. Take the twin right before the spawn or tap it predicts, because a later draw by the
    // run would put the two out of step.
    RandomService twin = gm.run().random();
    // The column choice also gets a copy of the board, so that nothing done here can touch the
    // run's own.
    BoardManager twin_board = gm.run().board();
    twin.choose_next_column(twin_board, gm.run().level());
    // The sampled words are thrown away, since only the draws they cost matter. The size of 450
    // has to equal the one the game's search uses, or the twin ends at a different point in the
    // sequence.
    gm.run().dictionary().sample_five_words(twin.rng, 450);
    return twin;
}

// The tile the last spawn placed, or none.
TileRef last_spawned(const GameManager& gm) {
    // Stays null when no tile on the board has the last spawned id, so callers assert on it before
    // they read the tile.
    TileRef spawned;
    for (const TileRef& tile : gm.run().board().all_tiles()) {
        if (tile->tile_id == gm.run().last_spawned_id()) spawned = tile;
    }
    return spawned;
}

// Each case builds its own board and calls the matcher directly, with no random draw. Board order
// means columns from left to right and each column from the bottom up, which decides which of
// several equal letters is taken.
TEST(WordSpark, SearchMatchesTokensToTheFirstFreeTilesInBoardOrder) {
    struct Case {
        std::string name;
        std::vector<std::vector<std::string>> columns;  // bottom up
        std::vector<std::string> candidates;
        std::vector<std::string> found;  // "c:r" of the matched tiles, in the word's order
    };
    // In the repeated letters case "tones" needs one E, and the board has three, at 0:0, 1:1 and
    // 2:0; the one at 0:0 comes first. In the case with four candidates "quiet" fails for lack of
    // a QU tile and "stone" for lack of an E, so "plant" is taken and "tones" is not reached. The
    // length limit counts tiles: "quiet" passes with QU, I, E, T, while "ququa" has five letters
    // but only three tiles.
    const std::vector<Case> cases = {
        {"a plain word", {{"S", "T"}, {"O"}, {"N", "E"}}, {"stone"}, {"0:0", "0:1", "1:0", "2:0", "2:1"}},
        {"repeated letters take the first free ones",
         {{"E", "S"}, {"T", "E"}, {"E", "N", "O"}},
         {"tones"},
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
        h.gm->run().arrange([&](RunSetup& s) {
            // Column 0 has a tile in every case, so this index is valid. In the plain word case
            // this very tile, the S at 0:0, must still turn up in the result.
            WordTileData& tile = s.board.edit(s.board.columns[0][0]);
            tile.falling = true;
            tile.selected = true;
        });
        std::vector<std::string> found;
        for (const TileRef& tile : WordSparkSearch::match(h.gm->run().board(), c.candidates)) {
            found.push_back(std::to_string(tile->column) + ":" + std::to_string(tile->row));
        }
        // A failed search gives an empty list, the same as a case that expects no tiles.
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(WordSpark, SearchDrawsItsWholeSampleFirst) {
    Harness h;
    h.start_normal_on_empty_board(5);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    // Copied before the tap, so the twin draws the same sample as the spark's search will.
    RandomGenerator twin = gm.run().random().rng;
    const std::vector<std::string> sample = gm.run().dictionary().sample_five_words(twin, 450);
    // The match has to be worked out before the tap, because a spark that finds a word leaves the
    // board and the search would then see other tiles.
    const std::vector<TileRef> expected = WordSparkSearch::match(gm.run().board(), sample);
    // The spark's search, set off by its tap, makes what it finds the selection.
    gm.apply(run_input::Tap{spark->tile_id});
    EXPECT_EQ(gm.run().selected(), expected);
    // Without this check, a search that found nothing on both sides would pass the comparison
    // above.
    EXPECT_FALSE(expected.empty());
    // The next number is drawn from a copy, which keeps the check from advancing the run. Equal
    // numbers show that the tap drew the sample and nothing after it.
    EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.next_u32());
}

TEST(WordSpark, OwedSparkGoesToTheFirstNewTileThatCompletesAWord) {
    Harness h;
    h.start_normal_on_empty_board(21);
    GameManager& gm = *h.gm;
    // The flag stands for a spark already earned, so the next spawn has to try to place it.
    gm.run().arrange([&](RunSetup& s) { s.word_spark_pending = true; });
    h.put_word({"S", "T", "O", "N"}, {0, 1, 2, 3});
    gm.run().arrange([&](RunSetup& s) { s.letter_queue = {"E"}; });  // the new tile's letter completes "stone"

    // Built after the board and the queue are arranged and before the spawn, so it starts from the
    // state the spawn will see.
    RandomService twin = twin_past_the_spark_search(gm);
    h.spawn_next_tile();
    const TileRef spawned = last_spawned(gm);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->letter, "E");
    EXPECT_EQ(spawned->special_type, TileType::WORD_SPARK);
    // Placing the spark settles the debt; a flag left set would give a second spark for the same
    // word.
    EXPECT_FALSE(gm.run().word_spark_pending());
    EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.rng.next_u32());  // no kind was rolled
}

TEST(WordSpark, OwedSparkWithNoWordOnTheBoardStaysOwedAndTheKindIsRolled) {
    Harness h;
    h.start_normal_on_empty_board(22);
    GameManager& gm = *h.gm;
    gm.run().arrange([&](RunSetup& s) { s.word_spark_pending = true; });
    // With Z, Z and X on the board and Z next in the queue, no candidate can be matched.
    h.put_word({"Z", "Z", "X"}, {0, 1, 2});
    gm.run().arrange([&](RunSetup& s) { s.letter_queue = {"Z", "Z"}; });
    RandomService twin = twin_past_the_spark_search(gm);
    // The order of draws is column, sample, then kind. A failed search has still spent its sample,
    // so the kind must be rolled from the twin after it.
    const TileType kind = twin.next_special_type(gm.run().level());
    h.spawn_next_tile();
    const TileRef spawned = last_spawned(gm);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->special_type, kind);
    EXPECT_TRUE(gm.run().word_spark_pending());
    EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.rng.next_u32());
}

TEST(WordSpark, WithNoFiveLetterWordsNoSparkIsEverPlacedAndNothingIsDrawnForIt) {
    // The words have three or six letters, none five, so the sample has nothing to choose from.
    Harness h(std::vector<std::string>{"cat", "stones", "planet", "garden", "strong", "string"});
    h.start_normal_on_empty_board(23);
    GameManager& gm = *h.gm;
    gm.run().arrange([&](RunSetup& s) {
        s.word_spark_pending = true;
        s.letter_queue = {"A", "B", "C", "D", "E", "F", "G", "H"};
    });
    for (int i = 0; i < 8; ++i) {
        // A new twin is taken in each round. It goes straight from the column to the kind with no
        // sample between them, unlike the twin of the two tests above.
        RandomService twin = gm.run().random();
        BoardManager twin_board = gm.run().board();
        twin.choose_next_column(twin_board, gm.run().level());
        twin.next_special_type(gm.run().level());
        h.spawn_next_tile();
        // The whole generator state is compared, so even one extra draw for the owed spark would
        // show in the round that made it.
        EXPECT_EQ(gm.run().random().rng.state(), twin.rng.state());
    }
    EXPECT_TRUE(gm.run().word_spark_pending());
    for (const TileRef& tile : gm.run().board().all_tiles()) EXPECT_NE(tile->special_type, TileType::WORD_SPARK);
}

TEST(WordSpark, TapReplacesTheSelectionWithTheFoundWordAndSubmitsItAfterTheHighlight) {
    Harness h;
    h.start_normal_on_empty_board(3);
    GameManager& gm = *h.gm;
    // A row of E tiles under the words keeps all six columns filled when the word leaves.
    for (int column = 0; column < 6; ++column) h.put("E", column);
    const auto stone = h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    // A found word that needs an O takes the held one at column 1, row 2, ahead of the O of
    // "stone" at column 2, row 1. So a held tile can be dropped from the selection or stay in it
    // as part of the found word.
    const auto held = h.put_word({"D", "O", "G"}, {0, 1, 2});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    h.tap_all(held);
    h.sound.events.clear();

    gm.apply(run_input::Tap{spark->tile_id});
    EXPECT_TRUE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().board().contains(spark));
    ASSERT_EQ(gm.run().selected().size(), 5u);
    for (const TileRef& tile : held) {
        const bool found = std::find(gm.run().selected().begin(), gm.run().selected().end(), tile) != gm.run().selected().end();
        // The flag on the tile and the selection list must agree for each held tile, whether the
        // found word uses it or not.
        EXPECT_EQ(tile->selected, found);
    }
    for (const TileRef& tile : gm.run().selected()) EXPECT_TRUE(tile->selected);
    EXPECT_EQ(gm.run().status_text(), "✦ WORD SPARK FOUND A WORD!");
    EXPECT_EQ(gm.run().status_color(), "#f0a6ff");
    EXPECT_TRUE(h.sound.events.empty());  // no tone for a spark

    // Read during the highlight, because an accepted submission empties the selection.
    const std::string word = gm.run().selected_word();
    // The highlight lasts 1.15 s: after 1.14 s no word is made, and the next 0.01 s submits it.
    h.frame(1.14);
    EXPECT_EQ(gm.run().words_made(), 0);
    h.frame(0.01);
    EXPECT_EQ(gm.run().words_made(), 1);  // submitted like a spelled word
    // The flag stays set from the highlight into the word's own resolution, with no gap in which
    // taps would count.
    EXPECT_TRUE(gm.run().resolving_word());
    h.finish_resolution();
    EXPECT_EQ(word_text::lower(gm.run().longest_word()), word);
    EXPECT_FALSE(gm.run().word_spark_pending());  // a five-letter word never owes a new spark
}

TEST(WordSpark, SparkThatFindsNothingStaysAndTheSelectionToo) {
    Harness h;
    h.start_normal_on_empty_board(4);
    GameManager& gm = *h.gm;
    const auto held = h.put_word({"Z", "Z", "X"}, {0, 1, 2});
    const TileRef spark = h.put("Z", 3, TileType::WORD_SPARK);
    h.tap_all(held);
    gm.apply(run_input::Tap{spark->tile_id});
    EXPECT_EQ(gm.run().status_text(), "✦ WORD SPARK NEEDS A 5-LETTER WORD");
    // The spark is spent only when it finds a word, so here it stays on the board for a later tap.
    EXPECT_TRUE(gm.run().board().contains(spark));
    EXPECT_EQ(gm.run().selected(), held);
    EXPECT_FALSE(gm.run().resolving_word());
}

TEST(WordSpark, SparkAmongItsOwnFoundTilesIsScoredThoughOffTheBoard) {
    Harness h;
    h.start_normal_on_empty_board(6);
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("A", column);
    h.put_word({"S", "T", "O", "N"}, {0, 1, 2, 3});
    // This is the only E on the board, so "stone" can be spelled only with the spark's own tile.
    const TileRef spark = h.put("E", 4, TileType::WORD_SPARK);
    gm.apply(run_input::Tap{spark->tile_id});
    ASSERT_EQ(gm.run().selected().size(), 5u);
    EXPECT_NE(std::find(gm.run().selected().begin(), gm.run().selected().end(), spark), gm.run().selected().end());
    // The spark leaves the board at the tap but stays in the selection, so the submission must not
    // require its tiles to be on the board.
    EXPECT_FALSE(gm.run().board().contains(spark));
    h.finish_resolution();
    EXPECT_EQ(gm.run().words_made(), 1);
    // That makes 145 points, with the spark's tile counted among the five.
    EXPECT_EQ(gm.run().highest_word_score(), 120 + 5 * 5);
}

TEST(WordSpark, HighlightAcrossAPauseSubmitsWhenTheRunGoesOn) {
    Harness h;
    h.start_normal_on_empty_board(8);
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    gm.apply(run_input::Tap{spark->tile_id});
    h.frame(0.5);
    testing::press_pause(gm);
    // With the 0.5 s before it, this goes far past the 1.15 s of the highlight, and still nothing
    // is submitted while the run is paused.
    h.run_for(5.0);
    EXPECT_TRUE(gm.run().resolving_word());  // the highlight waits behind the pause menu
    EXPECT_EQ(gm.run().words_made(), 0);
    testing::press_pause(gm);
    h.frame();
    EXPECT_EQ(gm.run().words_made(), 1);
    h.finish_resolution();
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_TRUE(gm.run().running());

    // Paused by the pause button during a word's resolution: the word resolves, the run stays paused.
    h.tap_all(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    gm.apply(run_input::Submit{});
    testing::press_pause(gm);
    // Unlike the highlight, the 0.45 s resolution runs out under the pause. The word was already
    // counted when it was submitted.
    h.run_for(1.0);
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(gm.run().words_made(), 2);
}

TEST(WordSpark, ClearDuringTheHighlightSpendsTheSparkOnNothing) {
    Harness h;
    h.start_normal_on_empty_board(9);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    gm.apply(run_input::Tap{spark->tile_id});
    gm.apply(run_input::Clear{});
    // The highlight still ends after 1.15 s and submits, but CLEAR has emptied the selection, so
    // it gets the refusal for too few letters. The spark was spent at the tap and does not come
    // back.
    h.run_for(1.2);
    EXPECT_EQ(gm.run().status_text(), "Choose at least 3 letters");
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().board().contains(spark));
    EXPECT_EQ(gm.run().words_made(), 0);
}

TEST(WordSpark, LeavingDuringTheHighlightLeavesTheNewRunAlone) {
    Harness h;
    h.start_normal_on_empty_board(10);
    GameManager& gm = *h.gm;
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    gm.apply(run_input::Tap{(h.put("Z", 5, TileType::WORD_SPARK))->tile_id});
    testing::press_pause(gm);
    gm.show_home();
    // Drops the events of the tap, the pause and the move to the home screen, so that anything
    // seen later comes from a leftover highlight.
    h.view.clear();
    h.run_for(3.0);
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_EQ(gm.run().words_made(), 0);
    EXPECT_TRUE(h.view.events.empty());
}

TEST(WordSpark, HighlightDoesNotCountTowardTheComboWindow) {
    Harness h;
    h.start_normal_on_empty_board(12);
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    h.make_word(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    // The words are 3.5 s of waiting and 1.15 s of highlight apart, 4.65 s in all. Only the 3.5 s
    // may count, and the second word then raises the combo from 1 to 2.
    h.run_for(3.5);
    gm.apply(run_input::Tap{(h.put("Z", 5, TileType::WORD_SPARK))->tile_id});
    h.finish_resolution();
    EXPECT_EQ(gm.run().combo(), 2);
}

}  // namespace
}  // namespace glimdrop
