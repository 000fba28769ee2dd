// glimdrop-daily-preview, run as its own process: three days' puzzles pinned byte for byte,
// and clear refusals of bad input.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The status stays -1 when the pipe cannot be opened or the tool is ended by a signal, so neither
// looks like an exit code.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the tool with these arguments (already quoted), stdout captured, stderr dropped.
Outcome run_preview(const std::string& arguments) {
    const std::string command = std::string("'") + GLIMDROP_DAILY_PREVIEW + "' " + arguments + " 2>/dev/null";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
    // The output is read to its end before the pipe closes, so the tool is not cut off while
    // writing. pclose returns a wait status, which has to be unpacked to get the exit code.
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// it. Binary mode keeps the bytes as they are.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string WORDS = std::string("'") + GLIMDROP_SOURCE_ASSETS + "/dictionaries/en_gb_game.txt'";

TEST(DailyPreview, PrintsThePinnedPuzzleOfEachGoldenDay) {
    for (const char* day : {"19723", "19877", "20454"}) {
        const std::string golden =
            read_file(std::string(GLIMDROP_SOURCE_DIR) + "/tests/session/daily_golden/" + day + ".json");
        // Stops here if the golden file is missing, before its empty text is compared with the
        // output.
        ASSERT_FALSE(golden.empty()) << day;
        const Outcome outcome = run_preview(std::string(day) + " --words " + WORDS);
        EXPECT_EQ(outcome.status, 0) << day;
        EXPECT_EQ(outcome.out, golden) << day;
    }
}

TEST(DailyPreview, RefusesBadInputWithNothingOnStdout) {
    struct Case {
        std::string arguments;
        int status;
    };
    // Status 2 answers arguments that cannot be used, among them a second day or a day number far
    // out of range; status 1 answers a well-formed call whose word list cannot be read.
    const std::vector<Case> cases = {
        {"", 2},
        {"monday", 2},
        {"12x", 2},
        {"-", 2},
        {"19877 19878", 2},
        {"19877 --words", 2},
        {"19877 --words /nonexistent/words.txt", 1},
        {"99999999999999", 2},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run_preview(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
    }
}

}  // namespace
