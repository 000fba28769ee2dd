// Every run recorded replays to the same run: hundreds of seeded runs of every kind, played
// through the run's two doors with uneven frames, each written to its file, read back,
// replayed on a controller of its own and compared: the claimed result, the final board tile
// by tile, and the random source's state.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "../session/board_words.h"
#include "input_bot.h"
#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "replay/run_replayer.h"
#include "../session/scratch_folder.h"

namespace glimdrop {
namespace {

// The board as text: every tile of every column, bottom up, with all that a player sees.
std::string board_text(const Run& gm) {
    std::ostringstream out;
    for (const auto& column : gm.board().columns) {
        for (const TileRef& tile : column) {
            out << tile->tile_id << ':' << tile->letter << ':' << static_cast<int>(tile->special_type)
                << (tile->falling ? "f" : "") << (tile->selected ? "s" : "") << ' ';
        }
        out << '|';
    }
    return out.str();
}

const std::string& word_list() {
    static const std::string path = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";
    return path;
}

class ReplaySoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ReplaySoak, EveryFinishedRunReplaysToTheSameRunFromItsFile) {
    const std::filesystem::path folder = testing::scratch_folder("glimdrop-replay-soak-");
    RunReplayer replayer(word_list());
    ASSERT_TRUE(replayer.words_loaded());
    int64_t replayed = 0;
    int64_t daily = 0;
    int64_t normal_with_tutorial = 0;
    int64_t flushes = 0;
    {
        ManualClock wall;
        wall.unix_seconds = 20454.0 * 86400.0 + 36000.0 + static_cast<double>(GetParam()) * 86400.0;
        FrameClock clock(&wall);
        clock.set_microseconds(123'456'789 + static_cast<int64_t>(GetParam()) * 331);
        GameManager gm((folder / "save.json").string(), word_list(), &clock);
        gm.run().set_time_microseconds(clock.monotonic_usec());
        gm.run().load_dictionary();
        gm.saves.load_data();
        const std::vector<std::string> words = testing::spellable_words(gm.run().dictionary());
        testing::InputBot bot(gm, clock, GetParam(), words);

        for (int run = 0; run < 100; ++run) {
            if (!bot.play_run()) continue;
            const RunLog& log = *gm.last_run_log;
            const std::string bytes = RunLogWriter::encode(log);
            const RunLogReader::Reading reading = RunLogReader::read(bytes);
            ASSERT_TRUE(reading.log) << reading.error;
            ASSERT_EQ(*reading.log, log);

            const RunReplayer::Outcome outcome = replayer.replay(*reading.log);
            ASSERT_EQ(outcome.status, RunReplayer::Outcome::Status::MATCHES)
                << "run " << run << ": " << RunReplayer::json_line(outcome);
            // What the game claims is what it had.
            EXPECT_EQ(log.result.score, gm.run().score());
            EXPECT_EQ(log.result.duration_seconds, gm.run().run_duration_seconds());
            EXPECT_TRUE(outcome.ended);
            EXPECT_EQ(outcome.frames, log.deltas.size());
            ASSERT_EQ(board_text(replayer.game()), board_text(gm.run())) << "run " << run;
            ASSERT_EQ(replayer.game().random().rng.state(), gm.run().random().rng.state()) << "run " << run;
            EXPECT_EQ(replayer.game().storm_flush_used(), gm.run().storm_flush_used());

            ++replayed;
            daily += log.header.kind != RunLogHeader::BoardKind::NORMAL;
            normal_with_tutorial += log.header.tutorial_shown;
            flushes += gm.run().storm_flush_used();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // The bot did play: most runs finished, dailies among them, the tutorial once, flushes.
    EXPECT_GE(replayed, 70);
    EXPECT_GT(daily, 10);
    EXPECT_EQ(normal_with_tutorial, 1);
    EXPECT_GT(flushes, 0);
    std::printf("replay soak %llu: %lld runs replayed (%lld daily), %lld with a flush\n",
                static_cast<unsigned long long>(GetParam()), static_cast<long long>(replayed),
                static_cast<long long>(daily), static_cast<long long>(flushes));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplaySoak, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace glimdrop
