// A save that stops working is told on the screen in view, once per failing streak, and so is
// its end; with the writer thread on, a failure on that thread still reaches the screen, and
// the end of a run waits for the writer before its results show.
#include "game_test_support.h"

#include <fstream>

#include "persistence/atomic_file_writer.h"
#include "base/json_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

nlohmann::json read_record(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class SaveNotices : public ::testing::TestWithParam<bool> {
protected:
    SaveNotices() {
        if (GetParam()) h.gm->saves.use_writer_thread();
    }
    // Something that is not a file takes the temporary file's place: every write fails.
    // Both wait for the writer first: a write under way has its own temporary file there.
    void block_writes() {
        h.gm->saves.flush();
        std::filesystem::create_directory(AtomicFileWriter::temporary_path(h.save_file()));
    }
    void unblock_writes() {
        h.gm->saves.flush();
        std::filesystem::remove(AtomicFileWriter::temporary_path(h.save_file()));
    }
    std::vector<std::string> notices() { return h.view.only({"save_problem:", "save_ok:"}); }

    Harness h;
};

TEST_P(SaveNotices, AFailingStreakIsToldOnceOnScreenAndItsEndToo) {
    GameManager& gm = *h.gm;
    h.start_normal_on_empty_board();
    block_writes();
    for (int i = 0; i < 3; ++i) {
        gm.saves.record_powerups(1, 0);
        gm.saves.flush();
        h.frame();
    }
    const std::string problem =
        "save_problem:Your progress can't be saved: something that is not a save file is in its place. "
        "The game keeps trying.";
    EXPECT_EQ(notices(), std::vector<std::string>({problem}));
    EXPECT_EQ(JsonValues::whole(gm.saves.achievement_stats(), "bombs_used", 0), 3);

    unblock_writes();
    gm.saves.record_powerups(1, 0);
    gm.saves.flush();
    h.frame();
    gm.saves.record_powerups(1, 0);
    gm.saves.flush();
    h.frame();
    EXPECT_EQ(notices(), std::vector<std::string>({problem, "save_ok:Saving works again: your progress is safe."}));
    EXPECT_EQ(read_record(h.save_file()), gm.saves.record());
}

TEST_P(SaveNotices, TheEndOfARunIsOnTheDiskBeforeItsResultsShow) {
    GameManager& gm = *h.gm;
    h.start_normal_on_empty_board();
    gm.run().arrange([&](RunSetup& s) { s.score = 4321; });
    h.end_run();
    ASSERT_EQ(h.view.count("run_complete"), 1);
    EXPECT_EQ(read_record(h.save_file())["high_score"], 4321);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, SaveNotices, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnTheWriterThread" : "OnTheCallingThread"; });

}  // namespace
}  // namespace glimdrop
