// Save files as a hostile machine leaves them: a FIFO or a link in the file's place, texts far
// over their limits, numbers in forms the library writes longer, and files at the size limit.
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/compact_json_writer.h"
#include "persistence/save_file_reader.h"
#include "persistence/save_record_defaults.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::identity_of;
using save_test::loaded;
using save_test::read_file;
using save_test::read_record;
using save_test::TempDir;
using save_test::write_file;

// A record that needs nothing settled at loading, so loading alone writes nothing.
json settled_record() {
    json record = SaveRecordDefaults::record();
    record["player_id"] = "0123456789abcdef";
    record["player_name"] = "Ann";
    record["player_name_auto"] = false;
    record["storm_welcome_granted"] = true;
    return record;
}

size_t entries_in(const std::filesystem::path& dir) {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

TEST(SaveHostileFiles, AFifoInTheFilesPlaceIsSetAsideWithoutWaitingForAWriter) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.save_file().c_str(), 0600), 0);
    auto loading = std::async(std::launch::async, [&] { return loaded(dir).record(); });
    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Let the stuck open go, so the test can end and say why.
        const int fd = ::open(dir.save_file().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        loading.wait();
        FAIL() << "loading waited on the FIFO";
    }
    const json data = loading.get();
    EXPECT_EQ(read_record(dir.save_file()), data);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.save_file()));
    EXPECT_EQ(std::filesystem::status(dir.path() / "glimdrop_save.json.corrupt-1700000000").type(),
              std::filesystem::file_type::fifo);
}

TEST(SaveHostileFiles, AFifoBehindALinkIsSetAsideAndTheLinkLeadsToTheFreshRecord) {
    TempDir dir;
    const auto fifo = dir.path() / "elsewhere";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir.save_file());
    auto loading = std::async(std::launch::async, [&] { return loaded(dir).record(); });
    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        loading.wait();
        FAIL() << "loading waited on the FIFO";
    }
    const json data = loading.get();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.save_file()));
    EXPECT_TRUE(std::filesystem::is_regular_file(fifo));
    EXPECT_EQ(read_record(fifo), data);
    EXPECT_EQ(std::filesystem::status(dir.path() / "elsewhere.corrupt-1700000000").type(),
              std::filesystem::file_type::fifo);
}

TEST(SaveHostileFiles, ALinkedSaveFileIsWrittenThroughAndStaysALink) {
    TempDir dir;
    const auto real_dir = dir.path() / "synced";
    std::filesystem::create_directory(real_dir);
    const auto target = real_dir / "save.json";
    write_file(target, settled_record().dump());
    std::filesystem::create_symlink("synced/save.json", dir.save_file());

    auto saves = loaded(dir);
    EXPECT_EQ(saves.record()["player_name"], "Ann");
    saves.set_player_name("Bea");
    ASSERT_TRUE(saves.last_write_succeeded());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.save_file()));
    EXPECT_EQ(read_record(target)["player_name"], "Bea");
    // The temporary file went beside the target and nothing is left of it anywhere.
    EXPECT_EQ(entries_in(real_dir), 1u);
    EXPECT_EQ(entries_in(dir.path()), 2u);

    // A link to a file not made yet is a first launch: the file is made where the link points.
    TempDir fresh;
    std::filesystem::create_symlink(fresh.path() / "later.json", fresh.save_file());
    auto first = loaded(fresh);
    ASSERT_TRUE(first.last_write_succeeded());
    EXPECT_TRUE(std::filesystem::is_symlink(fresh.save_file()));
    EXPECT_EQ(read_record(fresh.path() / "later.json"), first.record());

    // A damaged file behind a link is what is set aside; the link stays and leads to the new one.
    write_file(target, "not a record");
    auto again = loaded(dir);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.save_file()));
    EXPECT_EQ(read_file(real_dir / "save.json.corrupt-1700000000"), "not a record");
    EXPECT_EQ(read_record(target), again.record());
}

TEST(SaveHostileFiles, TextsFarOverTheirLimitsAreCutOnLoadingAndWrittenBack) {
    TempDir dir;
    json record = settled_record();
    record["player_name"] = std::string(1000000, 'n');
    record["player_name_auto"] = true;
    record["longest_word"] = std::string(500000, 'W');
    record["recent_scores"] = {{{"score", 10}, {"longest_word", std::string(300000, 'L')}}};
    record["daily_history"] = {
        {{"day", 5}, {"score", 1}, {"medal", std::string(200000, 'M')}, {"featured_word", std::string(200000, 'F')}}};
    record["notes"] = std::string(100000, 'x');  // not drawn anywhere: kept as it is
    write_file(dir.save_file(), record.dump());

    auto saves = loaded(dir);
    const json file = read_record(dir.save_file());
    EXPECT_EQ(file, saves.record());
    EXPECT_EQ(file["player_name"], std::string(20, 'n'));
    EXPECT_TRUE(saves.is_using_generated_name());
    EXPECT_EQ(file["longest_word"], std::string(120, 'W'));
    EXPECT_EQ(file["recent_scores"][0]["longest_word"], std::string(120, 'L'));
    EXPECT_EQ(file["daily_history"][0]["featured_word"], std::string(120, 'F'));
    EXPECT_EQ(file["daily_history"][0]["medal"], "MMMMMMMM");
    EXPECT_EQ(file["notes"], record["notes"]);

    // Texts within their limits (a name of 20 characters, a board-filling word) stay as they are.
    const auto before = identity_of(dir.save_file());
    loaded(dir);
    EXPECT_EQ(identity_of(dir.save_file()), before);
}

TEST(SaveHostileFiles, RealsAreWrittenBackAsTheFileHadThemWhenThatIsShorter) {
    TempDir dir;
    const std::string probe = R"([1e2,1E5,1e-7,7.0,2.50,-0.0,123456789e300,0.1])";
    json record = settled_record();
    record["probe"] = json::parse(probe);
    std::string text = record.dump();
    const auto at = text.find("\"probe\":") + 8;
    text.replace(at, record["probe"].dump().size(), probe);
    write_file(dir.save_file(), text);

    auto saves = loaded(dir);
    saves.complete_tutorial();
    const std::string written = read_file(dir.save_file());
    EXPECT_NE(written.find(R"("probe":[1e2,1E5,1e-7,7.0,2.5,-0.0,123456789e300,0.1])"), std::string::npos) << written;
    EXPECT_EQ(read_record(dir.save_file()), saves.record());
}

// A file that loads, close to the size limit, whose bulk is numbers the library would write
// longer than the file has them.
std::string file_near_the_limit(size_t room) {
    json record = settled_record();
    record["bulk"] = json::array();
    std::string text = record.dump();
    const std::string marker = "\"bulk\":[";
    const auto at = text.find(marker) + marker.size();
    // Written back by the library, each would be 1.23456789012345e+294: two bytes longer.
    const std::string number = "123456789012345e280";
    const size_t count = (SaveFileReader::MAX_BYTES - text.size() - room) / (number.size() + 1);
    std::string numbers;
    numbers.reserve(count * (number.size() + 1));
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) numbers += ',';
        numbers += number;
    }
    text.insert(at, numbers);
    return text;
}

TEST(SaveHostileFiles, WhatTheGameWritesAlwaysLoadsAgain) {
    TempDir dir;
    const std::string text = file_near_the_limit(40);
    ASSERT_LE(text.size(), SaveFileReader::MAX_BYTES);
    write_file(dir.save_file(), text);

    auto saves = loaded(dir);
    ASSERT_EQ(saves.record()["player_id"], "0123456789abcdef");
    saves.complete_tutorial();
    ASSERT_TRUE(saves.last_write_succeeded());
    EXPECT_LE(std::filesystem::file_size(dir.save_file()), SaveFileReader::MAX_BYTES);

    // A change that would take the record over the limit is refused and said; the file keeps
    // the last record that loads, with the player's identity.
    (void)saves.take_write_reports();
    saves.record_daily(20000, 2500, "GOLD", "glimmer", true);
    EXPECT_FALSE(saves.last_write_succeeded());
    const auto reports = saves.take_write_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].saving);
    EXPECT_EQ(reports[0].reason, "the save record has grown too large to load again");

    auto next = loaded(dir);
    EXPECT_EQ(next.record()["player_id"], "0123456789abcdef");
    EXPECT_TRUE(next.record()["tutorial_complete"].get<bool>());
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(SaveHostileFiles, TheLargestRecordRealPlayMakesIsFarBelowTheLimit) {
    TempDir dir;
    auto saves = loaded(dir);
    const int64_t huge = 4000000000;
    const std::string board_word(SaveManager::MAX_WORD_CHARS, 'Q');
    for (int64_t run = 0; run < 10; ++run) {
        saves.record_game(huge + run, board_word, huge, huge, huge, huge);
    }
    for (int64_t day = 20000; day < 20000 + SaveManager::HISTORY_SIZE; ++day) {
        saves.record_daily(day, huge, "SILVER", "glimmer", true);
    }
    saves.set_player_name(std::string(20, 'N'));
    saves.weekly_progress(3000, "column_clears", 8, 3);
    const auto size = std::filesystem::file_size(dir.save_file());
    // 365 days and ten board-filling top-ten words with every counter in the billions.
    EXPECT_LT(size, 64u * 1024u);
    EXPECT_LT(size * 256, SaveFileReader::MAX_BYTES);
    std::printf("largest real record: %ju bytes\n", static_cast<uintmax_t>(size));
}

}  // namespace
}  // namespace glimdrop
