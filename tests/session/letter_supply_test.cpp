// The letter supply: the queue's batches and their shuffle, the balance between vowels and
// consonants, tile forms (the supply on a run's queue and random source); and, through the
// run's doors, the opening board and the top-up to ten.

#include "base/word_text.h"
#include "game_test_support.h"

namespace glimdrop {
namespace {

using testing::Harness;

// The batch a refill must make from a twin of the run's random source, drawn in the same order:
// the long words' picks, the featured word's letters in a daily run, 20 filler letters, then
// one shuffle draw per index from the last down to 1.
std::vector<std::string> expected_batch(RandomService& twin, const DictionaryService& dictionary,
                                        const std::string& featured) {
    std::vector<std::string> batch;
    for (const std::string& word : dictionary.sample_long_words(twin.rng, 5)) {
        for (const char c : word) batch.push_back(word_text::upper(std::string(1, c)));
    }
    for (const char c : featured) batch.push_back(word_text::upper(std::string(1, c)));
    for (int i = 0; i < 20; ++i) batch.push_back(twin.next_letter());
    for (int64_t i = static_cast<int64_t>(batch.size()) - 1; i >= 1; --i) {
        std::swap(batch[static_cast<size_t>(i)], batch[static_cast<size_t>(twin.rng.randi_range(0, i))]);
    }
    return batch;
}

// The letter supply on a copy of where the run stands: its queue, its random source and its
// board, with the run's word list.
struct SupplyAt {
    explicit SupplyAt(const Run& run, const std::string& featured = "")
        : setup(run.setup()), supply(setup.letter_queue, setup.random, run.dictionary(), featured) {}
    RunSetup setup;
    LetterSupply supply;
};

TEST(LetterSupply, RefillIsLongWordsFeaturedWordAndFillerShuffledInTheStatedOrder) {
    for (const bool daily : {false, true}) {
        Harness h;
        GameManager& gm = *h.gm;
        h.start_normal_on_empty_board(1234);
        SupplyAt at(gm.run(), daily ? "planet" : "");
        RandomService twin = at.setup.random;
        const std::vector<std::string> expected = expected_batch(twin, gm.run().dictionary(), daily ? "planet" : "");

        at.supply.refill();
        EXPECT_EQ(at.setup.letter_queue, expected) << (daily ? "daily" : "normal");
        const size_t size = at.setup.letter_queue.size();
        if (daily) {
            EXPECT_GE(size, 56u);
            EXPECT_LE(size, 68u);
        } else {
            EXPECT_GE(size, 50u);
            EXPECT_LE(size, 60u);
        }
        EXPECT_EQ(RandomGenerator(at.setup.random.rng).next_u32(), twin.rng.next_u32());
    }
}

TEST(LetterSupply, WithoutAWordListABatchIsTwentyFillerLettersAndTheRunGoesOn) {
    Harness h(std::vector<std::string>{});
    GameManager& gm = *h.gm;
    h.start_normal_on_empty_board();
    SupplyAt at(gm.run());
    at.supply.refill();
    EXPECT_EQ(at.setup.letter_queue.size(), 20u);

    gm.start_run();
    EXPECT_EQ(gm.run().board().all_tiles().size(), 8u);
    h.run_for(30.0);
    EXPECT_TRUE(gm.run().running());
    EXPECT_GT(gm.run().board().all_tiles().size(), 8u);
}

TEST(LetterSupply, NextLetterKeepsVowelsAndConsonantsInBalance) {
    enum class Takes { LAST, VOWEL, CONSONANT };
    struct Row {
        int vowels;
        int consonants;
        Takes takes;
    };
    const std::vector<Row> rows = {
        {0, 0, Takes::LAST},      {0, 5, Takes::LAST},  {0, 6, Takes::VOWEL},  {0, 11, Takes::VOWEL},
        {1, 0, Takes::LAST},      {1, 3, Takes::LAST},  {1, 4, Takes::LAST},   {2, 0, Takes::CONSONANT},
        {2, 5, Takes::CONSONANT}, {2, 6, Takes::LAST},  {1, 12, Takes::VOWEL}, {3, 9, Takes::LAST},
        {4, 9, Takes::CONSONANT}, {2, 12, Takes::LAST}, {1, 6, Takes::LAST},
    };
    // Two queues, so that the last letter, the nearest vowel and the nearest consonant differ.
    const std::vector<std::vector<std::string>> queues = {{"B", "E", "T"}, {"E", "T", "O"}};
    for (const Row& row : rows) {
        for (const auto& queue : queues) {
            Harness h;
            h.start_normal_on_empty_board();
            GameManager& gm = *h.gm;
            for (int i = 0; i < row.vowels; ++i) h.put("A", i % 6);
            // The "QU" tile counts as a consonant.
            for (int i = 0; i < row.consonants; ++i) h.put(i == 0 ? "QU" : "S", (i + 3) % 6);
            gm.run().arrange([&](RunSetup& s) { s.letter_queue = queue; });
            std::string expected;
            std::vector<std::string> rest = queue;
            const auto take_last_of = [&rest](bool vowel) {
                for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
                    if (is_vowel(*it) == vowel) {
                        std::string letter = *it;
                        rest.erase(std::next(it).base());
                        return letter;
                    }
                }
                return std::string();
            };
            switch (row.takes) {
                case Takes::LAST:
                    expected = rest.back();
                    rest.pop_back();
                    break;
                case Takes::VOWEL:
                    expected = take_last_of(true);
                    break;
                case Takes::CONSONANT:
                    expected = take_last_of(false);
                    break;
            }
            SupplyAt at(gm.run());
            EXPECT_EQ(at.supply.next(at.setup.board), expected) << row.vowels << " vowels, " << row.consonants << " consonants";
            EXPECT_EQ(at.setup.letter_queue, rest);
        }
    }
}

TEST(LetterSupply, MissingClassGetsAUniformlyDrawnLetterAndTheQueueKeepsItsLetters) {
    struct Case {
        std::vector<std::string> queue;
        bool want_vowel;
    };
    const std::vector<Case> cases = {{{"B", "T", "S"}, true}, {{"A", "E"}, false}};
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board(77);
        GameManager& gm = *h.gm;
        gm.run().arrange([&](RunSetup& s) { s.letter_queue = c.queue; });
        SupplyAt at(gm.run());
        RandomGenerator twin = at.setup.random.rng;
        const std::string letter = at.supply.take(c.want_vowel);
        const std::string expected = c.want_vowel ? LetterSupply::VOWELS[twin.randi_range(0, 4)]
                                                  : LetterSupply::CONSONANTS[twin.randi_range(0, 20)];
        EXPECT_EQ(letter, expected);
        EXPECT_EQ(at.setup.letter_queue, c.queue);
        EXPECT_EQ(RandomGenerator(at.setup.random.rng).next_u32(), twin.next_u32());
    }
}

TEST(LetterSupply, TileFormsTrimUpperCaseAndTurnQIntoQu) {
    Harness h;
    h.start_normal_on_empty_board(5);
    GameManager& gm = *h.gm;
    SupplyAt at(gm.run());
    EXPECT_EQ(at.supply.tile_form("q"), "QU");
    EXPECT_EQ(at.supply.tile_form(" Q "), "QU");
    EXPECT_EQ(at.supply.tile_form(" e\t"), "E");
    EXPECT_EQ(at.supply.tile_form("Z"), "Z");
    // An empty letter draws a filler letter (two draws).
    RandomService twin = at.setup.random;
    const std::string drawn = at.supply.tile_form("  ");
    std::string expected = twin.next_letter();
    if (expected == "Q") expected = "QU";
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(RandomGenerator(at.setup.random.rng).next_u32(), twin.rng.next_u32());

    // A queued Q becomes a "QU" tile; the U after it stays queued as a letter of its own.
    at.setup.letter_queue = {"U", "Q"};
    EXPECT_EQ(at.supply.next(at.setup.board), "QU");
    EXPECT_EQ(at.setup.letter_queue, (std::vector<std::string>{"U"}));
}

TEST(LetterSupply, FirstLetterOfAnEmptyQueueRefillsIt) {
    Harness h;
    h.start_normal_on_empty_board(31);
    GameManager& gm = *h.gm;
    SupplyAt at(gm.run());
    RandomService twin = at.setup.random;
    std::vector<std::string> batch = expected_batch(twin, gm.run().dictionary(), "");
    const std::string letter = at.supply.next(at.setup.board);  // empty board: the batch's last letter
    EXPECT_EQ(letter, batch.back() == "Q" ? "QU" : batch.back());
    batch.pop_back();
    EXPECT_EQ(at.setup.letter_queue, batch);
}

// A twin's replay of the opening board of a Daily Challenge, every draw in its stated place.
TEST(LetterSupply, DailyOpeningBoardDrawsInTheStatedOrder) {
    Harness h;
    GameManager& gm = *h.gm;
    const int64_t day = 19000;
    gm.start_run(true, day, true);

    RandomService twin(daily_seed(day));
    const std::vector<std::string> featured = gm.run().dictionary().sample_long_words(twin.rng, 1);
    ASSERT_EQ(featured.size(), 1u);
    EXPECT_EQ(gm.run().daily_featured_word(), featured[0]);
    EXPECT_EQ(gm.daily_featured_for_day(day), word_text::upper(featured[0]));

    // The balance rule, replayed on the counts alone.
    testing::LetterReplay letters{expected_batch(twin, gm.run().dictionary(), featured[0])};
    for (int i = 0; i < 8; ++i) {
        const std::string letter = letters.next(twin.rng);
        const TileType kind = twin.next_special_type(1);

        const TileRef& tile = gm.run().board().columns[static_cast<size_t>(i % 6)][static_cast<size_t>(i / 6)];
        EXPECT_EQ(tile->letter, letter) << "tile " << i;
        EXPECT_EQ(tile->special_type, kind) << "tile " << i;
        EXPECT_EQ(tile->tile_id, i + 1);
    }
    EXPECT_EQ(gm.run().letter_queue(), letters.queue);
    EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.rng.next_u32());
}

TEST(LetterSupply, TopUpBringsTheBoardToTenTilesDrawingColumnLetterKind) {
    for (const int start : {4, 9, 10, 12}) {
        Harness h;
        h.start_normal_on_empty_board(8);
        GameManager& gm = *h.gm;
        h.hold_new_tiles();
        for (int i = 0; i < start; ++i) h.put(i % 2 ? "A" : "T", i % 6);
        BoardManager twin_board = gm.run().board();
        // A word on top of them: once it has gone, the end of its resolution tops the board up.
        const std::vector<TileRef> cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
        // At level 6, which the word's points keep.
        gm.run().arrange([&](RunSetup& s) {
            s.level = 6;
            s.score = 5 * Run::POINTS_PER_LEVEL;
        });
        // A queue that never runs short of either class: no fallback draws.
        gm.run().arrange([&](RunSetup& s) { s.letter_queue = {"E", "R", "A", "S", "O", "N", "I", "T", "E", "L"}; });
        RandomService twin = gm.run().random();
        std::vector<std::string> twin_queue = gm.run().letter_queue();

        h.make_word(cat);
        ASSERT_EQ(gm.run().level(), 6);
        EXPECT_EQ(gm.run().board().all_tiles().size(), static_cast<size_t>(std::max(start, 10)));
        for (int i = start; i < 10; ++i) {
            const int64_t column = twin.choose_next_column(twin_board, 6);
            // The tile's letter is one of the queue's; which one is the balance rule's business.
            twin_board.place("X", column);
            twin.next_special_type(6);
        }
        EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.rng.next_u32()) << start << " tiles";
        for (int64_t column = 0; column < 6; ++column) EXPECT_EQ(gm.run().board().height(column), twin_board.height(column));
        for (const TileRef& tile : gm.run().board().all_tiles()) {
            EXPECT_FALSE(tile->falling);
            EXPECT_NE(tile->special_type, TileType::WORD_SPARK);
        }
        EXPECT_EQ(gm.run().letter_queue().size(), twin_queue.size() - static_cast<size_t>(std::max(0, 10 - start)));
    }
}

}  // namespace
}  // namespace glimdrop

namespace glimdrop {
namespace {

// The supply on its own, pinned: the letters that a seeded source deals onto a board filled in
// turn, and the source's next number after them (the draws' count and order).
TEST(LetterSupplyPinned, ASeededSourceDealsTheseLetters) {
    testing::Harness h;
    std::vector<std::string> queue;
    RandomService random(1905);
    BoardManager board;
    LetterSupply supply(queue, random, h.gm->run().dictionary(), "");
    std::vector<std::string> dealt;
    for (int i = 0; i < 12; ++i) {
        dealt.push_back(supply.next(board));
        board.place(dealt.back(), i % BoardManager::COLUMN_COUNT);
    }
    EXPECT_EQ(dealt, (std::vector<std::string>{"N", "O", "W", "H", "E", "G", "T", "N", "A", "R", "G", "S"}));
    EXPECT_EQ(queue.size(), 41u);
    EXPECT_EQ(random.rng.next_u32(), 3566180151u);

    // A daily batch holds the featured word's letters too: 35 + 5 + 20.
    std::vector<std::string> daily_queue;
    RandomService daily_random(77);
    LetterSupply daily(daily_queue, daily_random, h.gm->run().dictionary(), "stone");
    daily.refill();
    EXPECT_EQ(daily_queue.size(), 60u);
    EXPECT_EQ(daily_random.rng.next_u32(), 486266657u);
}

}  // namespace
}  // namespace glimdrop
