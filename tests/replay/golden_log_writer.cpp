// Writes the golden run logs (tests/replay/golden/): a Daily Challenge in which every power
// tile was used, and a long normal run with a Board Flush and word sparks. Not a test: run it
// by hand when the rules change on purpose, then commit the new files with their JSON lines
// (tools/ci.d/daily_crosscheck.sh replays them on two compilers).
//
//   replay_golden_writer OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "../session/board_words.h"
#include "input_bot.h"
#include "replay/run_log_writer.h"
#include "replay/run_replayer.h"

namespace {

using namespace glimdrop;

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_golden_writer OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::string words_path = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("glimdrop-golden-writer-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    std::filesystem::create_directories(scratch);

    ManualClock wall;
    wall.unix_seconds = 20454.0 * 86400.0 + 36000.0;
    FrameClock clock(&wall);
    clock.set_microseconds(987'654'321);
    GameManager gm((scratch / "save.json").string(), words_path, &clock);
    gm.run().set_time_microseconds(clock.monotonic_usec());
    gm.run().load_dictionary();
    gm.saves.load_data();
    const std::vector<std::string> words = testing::spellable_words(gm.run().dictionary());
    RunReplayer replayer(words_path);

    // A log already in the folder stays: delete it to write it afresh.
    bool have_daily = std::filesystem::exists(out / "daily_every_power.gdrl");
    bool have_normal = std::filesystem::exists(out / "normal_flush_sparks.gdrl");
    for (uint64_t seed = 1; seed < 400 && !(have_daily && have_normal); ++seed) {
        testing::InputBot bot(gm, clock, seed, words);
        bot.entropy_seeds = false;  // the same logs every time the writer runs
        // A power tile counts as used once it leaves the board other than by the Board Flush.
        std::map<int64_t, TileType> on_board;
        std::set<TileType> used;
        bool flushing = false;
        bot.after_frame = [&] {
            std::map<int64_t, TileType> now;
            for (const TileRef& tile : gm.run().board().all_tiles()) now[tile->tile_id] = tile->special_type;
            const bool flush = gm.run().run_phase() == GameManager::RunPhase::FLUSHING;
            for (const auto& [id, kind] : on_board) {
                if (!now.count(id) && !flush && !flushing && kind != TileType::NORMAL) used.insert(kind);
            }
            flushing = flush;
            on_board = std::move(now);
        };
        for (int run = 0; run < 20; ++run) {
            used.clear();
            on_board.clear();
            bot.sparks_set_off = 0;
            if (!bot.play_run()) continue;
            const RunLog& log = *gm.last_run_log;
            const bool all_powers = used.size() >= 6;  // the six kinds a run deals
            const char* name = nullptr;
            if (!have_daily && log.header.kind == RunLogHeader::BoardKind::DAILY && all_powers) {
                name = "daily_every_power";
                have_daily = true;
            } else if (!have_normal && log.header.kind == RunLogHeader::BoardKind::NORMAL && gm.run().storm_flush_used() &&
                       bot.sparks_set_off >= 1 && log.result.duration_seconds >= 240) {
                name = "normal_flush_sparks";
                have_normal = true;
            }
            if (name == nullptr) continue;
            const RunReplayer::Outcome outcome = replayer.replay(log);
            if (outcome.status != RunReplayer::Outcome::Status::MATCHES) {
                std::fprintf(stderr, "a golden candidate does not replay: %s\n", RunReplayer::json_line(outcome).c_str());
                return 1;
            }
            write(out / (std::string(name) + ".gdrl"), RunLogWriter::encode(log));
            write(out / (std::string(name) + ".json"), RunReplayer::json_line(outcome) + "\n");
            std::printf("%s: seed %llu, %zu frames, %zu inputs, score %lld, %lld s\n", name,
                        static_cast<unsigned long long>(seed), log.deltas.size(), log.inputs.size(),
                        static_cast<long long>(log.result.score), static_cast<long long>(log.result.duration_seconds));
        }
    }
    std::filesystem::remove_all(scratch, ignored);
    if (!have_daily || !have_normal) {
        std::fprintf(stderr, "no run found for %s\n", have_daily ? "the normal log" : "the daily log");
        return 1;
    }
    return 0;
}
