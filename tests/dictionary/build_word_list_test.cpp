#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_folder.h"

// Runs tools/build_word_list as a real process over a small stand-in for the scowl folder.
namespace glimdrop {
namespace {

namespace fs = std::filesystem;

const std::string TOOL = std::string(GLIMDROP_SOURCE_DIR) + "/tools/build_word_list";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string run(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return "cannot start";
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = ::pclose(pipe);
    return status == 0 ? output : "failed: " + output;
}

class BuildWordList : public ::testing::Test {
protected:
    void SetUp() override {
        // english: everyday words at sizes 10-60, in UTF-8 and in ISO-8859-1.
        folder.write(
            "scowl/english-words.10",
            "cat\nDog\nLondon\ncat's\ncaf\xC3\xA9\nqat\nquiz\nat\nsimonized\nprize\nsize\nweaponize\nbadword\n");
        folder.write("scowl/english-words.20", "apple\nna\xEFve\n");  // Latin-1 ï
        folder.write("scowl/english-words.50", "reauthorized\ncat\n");
        folder.write("scowl/english-words.60", "zebra\n");
        folder.write("scowl/english-words.70", "zygote\n");  // past size 60
        folder.write("scowl/british-words.20", "prise\n");
        folder.write("scowl/british-words.35", "colour\nsimonise\n");
        folder.write("scowl/british-words.95", "reauthorise\nsteadfastly\n");  // spelling only
        folder.write("scowl/american-words.10", "color\n");
        folder.write("blocked.txt", "badword\n");
        folder.write("copyright", "Copyright 2000-2011 by Kevin Atkinson (stand-in notice)\n");
    }

    std::string build(const std::string& scowl) {
        const fs::path& root = folder.path();
        return run("python3 '" + TOOL + "' --scowl '" + scowl + "' --blocked '" + (root / "blocked.txt").string() +
                   "' --copyright '" + (root / "copyright").string() + "' --out '" + (root / "out").string() + "'");
    }

    testing::TempFolder folder;
};

TEST_F(BuildWordList, KeepsBuildableBritishWordsSortedWithChecksumAndNotice) {
    const std::string output = build((folder.path() / "scowl").string());
    ASSERT_EQ(output.rfind("failed", 0), std::string::npos) << output;

    const fs::path out = folder.path() / "out";
    const std::string list = read_file(out / "en_gb_game.txt");
    // Dropped: capitals, apostrophes, accents (either encoding), fewer than three letters,
    // q without u, blocked words, sizes past 60, other regions. -ize becomes -ise only where
    // the british list spells the family so; prize and size stay.
    EXPECT_EQ(list,
              "apple\ncat\ncolour\nprise\nprize\nquiz\nreauthorised\nsimonise\nsimonised\nsize\nweaponize\nzebra\n");

    const std::string digest = run("sha256sum < '" + (out / "en_gb_game.txt").string() + "'");
    ASSERT_GE(digest.size(), 64u) << digest;
    EXPECT_EQ(read_file(out / "en_gb_game.txt.sha256"), digest.substr(0, 64) + "  en_gb_game.txt\n");
    EXPECT_NE(read_file(out / "en_gb_game.txt.LICENSE").find("(stand-in notice)"), std::string::npos);

    // The same sources give the same bytes.
    build((folder.path() / "scowl").string());
    EXPECT_EQ(read_file(out / "en_gb_game.txt"), list);
}

TEST_F(BuildWordList, MissingSourcesFailAndWriteNothing) {
    const std::string output = build((folder.path() / "no-scowl-here").string());
    EXPECT_EQ(output.rfind("failed", 0), 0u) << output;
    EXPECT_FALSE(fs::exists(folder.path() / "out" / "en_gb_game.txt"));
}

}  // namespace
}  // namespace glimdrop
