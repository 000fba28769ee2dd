/*
 * Drives SaveManager against real files in a temporary directory while something blocks the write,
 * the replacement or the setting aside of a bad file. The tests check that a failed save leaves
 * what was on disk as it was and keeps the change in memory, and that a later save carries it out.
 * Others cover file permissions and the clearing of leftover temporaries. The failures are made
 * with real system means, such as a directory in the way or a process-wide file-size limit, so
 * each test must undo what would hinder the next.
 */
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/atomic_file_writer.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::identity_of;
using save_test::read_file;
using save_test::read_record;
using save_test::TempDir;
using save_test::write_file;

// Counts one level only: a directory is one entry, whatever it holds.
size_t entries_in(const std::filesystem::path& dir) {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

class SaveDurability : public ::testing::Test {
protected:
    SaveDurability() : saves(save_test::loaded(dir)) {}

    // After a failed write: the file is untouched, the change is held in memory, and once the
    // obstacle is gone the next write carries it to disk.
    void expect_failed_write_recovers(const std::function<void()>& clear_obstacle) {
        const auto before = identity_of(dir.save_file());
        saves.set_player_name("Bea");
        EXPECT_FALSE(saves.last_write_succeeded());
        EXPECT_EQ(identity_of(dir.save_file()), before);
        EXPECT_EQ(saves.record()["player_name"], "Bea");

        clear_obstacle();
        // Changes a different field, so finding the name in the file as well shows that the
        // earlier, failed change was carried along.
        saves.complete_tutorial();
        EXPECT_TRUE(saves.last_write_succeeded());
        const json file = read_record(dir.save_file());
        EXPECT_EQ(file, saves.record());
        EXPECT_EQ(file["player_name"], "Bea");
        EXPECT_TRUE(file["tutorial_complete"].get<bool>());
    }

    // Must stay declared before saves: members are built in this order, and saves is loaded from
    // this directory.
    TempDir dir;
    SaveManager saves;
};

TEST_F(SaveDurability, AWriteThatCannotMakeItsTemporaryFileLeavesTheOldFile) {
    const auto temp = AtomicFileWriter::temporary_path(dir.save_file());
    // A directory under the temporary file's name makes opening it for writing fail. It stays
    // empty, so a plain remove clears it.
    std::filesystem::create_directory(temp);
    expect_failed_write_recovers([&] { std::filesystem::remove(temp); });
}

TEST_F(SaveDurability, AFullDiskLeavesTheOldFileAndNoTemporaryBehind) {
    // A file-size limit fails the write part-way through, as a full disk would.
    struct rlimit original {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default SIGXFSZ kills the process. Ignored, it lets the write past the limit return an
    // error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = original;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // afterwards.
    small.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    expect_failed_write_recovers([&] {
        // Checked while the limit still holds: the one entry is the save file, so the failed write
        // removed its temporary.
        EXPECT_EQ(entries_in(dir.path()), 1u);
        ::setrlimit(RLIMIT_FSIZE, &original);
    });
    std::signal(SIGXFSZ, old_handler);
}

TEST_F(SaveDurability, AWriteThatCannotReplaceTheFileCleansUpAfterItself) {
    // Something that is not a file has taken the save file's place.
    std::filesystem::remove(dir.save_file());
    std::filesystem::create_directory(dir.save_file());
    // The content keeps the directory from being removed as an empty one, and shows later that it
    // was left alone.
    write_file(dir.save_file() / "keep", "x");
    saves.set_player_name("Cy");
    EXPECT_FALSE(saves.last_write_succeeded());
    EXPECT_EQ(entries_in(dir.path()), 1u);
    EXPECT_EQ(read_file(dir.save_file() / "keep"), "x");
}

TEST_F(SaveDurability, TheFileIsReadableByItsOwnerOnly) {
    struct stat info {};
    ASSERT_EQ(::stat(dir.save_file().c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SaveDurability, LoadingRemovesTemporariesOfProcessesThatDiedMidWrite) {
    // A child that exits at once and is waited for gives the number of a process that is gone.
    // Without the wait it would linger as a zombie and still count as existing.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    auto stale = dir.save_file();
    stale += ".tmp-" + std::to_string(child);
    auto living = dir.save_file();
    living += ".tmp-1";  // init never dies: its file may be a write in progress
    // What follows .tmp- here is not a process number, so this file must survive loading.
    auto other = dir.path() / "glimdrop_save.json.tmp-notes";
    for (const auto& path : {stale, living, other}) {
        write_file(path, "{\"half");
    }
    save_test::loaded(dir);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(living));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(SaveDurability, ADirectoryInThePlaceOfTheFileIsSetAsideWhole) {
    std::filesystem::remove(dir.save_file());
    std::filesystem::create_directory(dir.save_file());
    write_file(dir.save_file() / "notes.txt", "precious");
    auto fresh = save_test::loaded(dir);
    EXPECT_EQ(read_file(dir.path() / "glimdrop_save.json.corrupt-1700000000" / "notes.txt"), "precious");
    EXPECT_EQ(read_record(dir.save_file()), fresh.record());
}

TEST_F(SaveDurability, ABadFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string base = (dir.path() / "glimdrop_save.json.corrupt-1700000000").string();
    std::vector<std::string> taken = {base};
    // The first name has no number and the rest run from -2 to -100, which makes 100 names taken.
    for (int n = 2; n <= 100; ++n) {
        taken.push_back(base + "-" + std::to_string(n));
    }
    for (const auto& name : taken) {
        write_file(name, "older");
    }
    write_file(dir.save_file(), "garbage worth keeping");

    auto fresh = save_test::loaded(dir);
    // Loading alone already fails to save, because the bad file still holds the place.
    EXPECT_FALSE(fresh.last_write_succeeded());
    fresh.complete_tutorial();
    EXPECT_EQ(read_file(dir.save_file()), "garbage worth keeping");

    // Freeing a single name is enough: the next save sets the bad file aside under it, then writes
    // both the name and the tutorial change held since.
    std::filesystem::remove(base);
    fresh.set_player_name("Di");
    EXPECT_TRUE(fresh.last_write_succeeded());
    EXPECT_EQ(read_file(base), "garbage worth keeping");
    const json file = read_record(dir.save_file());
    EXPECT_EQ(file["player_name"], "Di");
    EXPECT_TRUE(file["tutorial_complete"].get<bool>());
}

}  // namespace
}  // namespace glimdrop
