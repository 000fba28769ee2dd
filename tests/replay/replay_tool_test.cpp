// glimdrop-replay as a player or the CI runs it: a real process on real files. The golden logs
// replay to their pinned lines; a log whose claim is wrong exits 1 and names the field; a log
// that is damaged, of a newer format or of another word list exits 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../dictionary/temp_folder.h"
#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"

namespace glimdrop {
namespace {

struct ToolRun {
    // Stays -1 when the pipe can't be opened or the tool dies by a signal, so a crash never passes
    // for one of the exit codes 0, 1 or 2 the tests expect.
    int exit_code = -1;
    std::string out;
};

// Runs the tool through the shell and collects its standard output; its error output is dropped.
// The arguments go in unquoted: that lets a case add "--words" and a path, but a path with a space
// in it would be split in two.
ToolRun run_tool(const std::string& arguments) {
    const std::string command = std::string(GLIMDROP_REPLAY_TOOL) + " " + arguments + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (const size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), got);
    // The output is read to its end first, so the tool can't block on a full pipe while this waits
    // for it. pclose gives a wait status, not the exit code itself.
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Reads the bytes as they are, for run logs as well as text. A file that can't be opened gives an
// empty string, not an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::filesystem::path golden = std::filesystem::path(GLIMDROP_SOURCE_DIR) / "tests/replay/golden";

TEST(ReplayTool, TheGoldenLogsReplayToTheirPinnedLines) {
    for (const char* name : {"daily_every_power", "normal_flush_sparks"}) {
        const ToolRun run = run_tool((golden / (std::string(name) + ".gdrl")).string());
        EXPECT_EQ(run.exit_code, 0) << name << ": " << run.out;
        // The whole output is compared, its closing newline included, so any change to the line's
        // fields or their order fails here.
        EXPECT_EQ(run.out, read_text(golden / (std::string(name) + ".json"))) << name;
    }
}

TEST(ReplayTool, AWrongClaimExitsOneAndNamesTheField) {
    testing::TempFolder temp;
    RunLogReader::Reading reading = RunLogReader::read_file(golden / "daily_every_power.gdrl");
    ASSERT_TRUE(reading.log) << reading.error;
    RunLog log = *reading.log;
    // Only the claim changes. The inputs stay as played, so the replay still reaches the real
    // score and word, and exactly these two fields differ.
    log.result.score += 750;
    log.result.longest_word = "ZYZZYVA";
    const auto claimed = temp.write("claimed.gdrl", RunLogWriter::encode(log));
    ToolRun run = run_tool(claimed.string());
    EXPECT_EQ(run.exit_code, 1) << run.out;
    EXPECT_NE(run.out.find(R"("differs":["score","longest_word"])"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("ok":false)"), std::string::npos) << run.out;

    // An input taken out: the run goes another way.
    log = *reading.log;
    // Drops the inputs from a third of the way to the half: of 300, numbers 100 to 149. The
    // claimed result stays that of the full run.
    log.inputs.erase(log.inputs.begin() + static_cast<std::ptrdiff_t>(log.inputs.size() / 3),
                     log.inputs.begin() + static_cast<std::ptrdiff_t>(log.inputs.size() / 2));
    run = run_tool(temp.write("edited.gdrl", RunLogWriter::encode(log)).string());
    EXPECT_EQ(run.exit_code, 1) << run.out;
}

TEST(ReplayTool, ARefusedLogExitsTwoWithItsReason) {
    testing::TempFolder temp;
    const std::string good = read_text(golden / "daily_every_power.gdrl");
    std::string newer = good;
    newer[4] = 9;
    RunLogReader::Reading reading = RunLogReader::read(good);
    ASSERT_TRUE(reading.log);
    RunLog other_list = *reading.log;
    // Flipping one bit gives a hash sure to differ from the real one.
    other_list.header.word_list_hash ^= 1;
    RunLog other_seed = *reading.log;
    other_seed.header.seed += 1;
    struct Case {
        const char* what;
        std::string arguments;
        const char* says;
    };
    // "cut" loses its last 10 bytes; "damaged" keeps its length, with the byte at index 40
    // replaced. The two logs with changed headers are encoded afresh, so they are refused for what
    // they say, not for broken bytes.
    const Case cases[] = {
        {"cut short", temp.write("cut.gdrl", good.substr(0, good.size() - 10)).string(), "ends before"},
        {"damaged", temp.write("damaged.gdrl", good.substr(0, 40) + "x" + good.substr(41)).string(), "damaged"},
        {"newer", temp.write("newer.gdrl", newer).string(), "newer game"},
        {"another list's hash", temp.write("list.gdrl", RunLogWriter::encode(other_list)).string(), "word list"},
        {"a seed not its day's", temp.write("seed.gdrl", RunLogWriter::encode(other_seed)).string(), "seed"},
        {"another list given", (golden / "daily_every_power.gdrl").string() + " --words " +
                                   temp.write("words.txt", "cat\ndog\nbird\n").string(),
         "word list"},
        {"no such file", (temp.path() / "missing.gdrl").string(), "cannot be read"},
        {"not a log", (golden / "daily_every_power.json").string(), "not a Glimdrop run log"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.exit_code, 2) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.what << ": " << run.out;
        // One newline: a refusal, too, is a single line of output.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.what;
    }
}

}  // namespace
}  // namespace glimdrop
