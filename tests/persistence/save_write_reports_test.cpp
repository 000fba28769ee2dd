// A write that fails is reported once per failing streak with its reason in plain words, and
// the first write that works again is reported too; the record in memory stays right and
// reaches the disk once it can. Each obstacle is a real one: a read-only folder (a read-only
// bind mount in a mount namespace of a child process, which root's rights do not pass), a full
// disk (a file-size limit) and an immutable file.
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::read_record;
using save_test::TempDir;

// Plays a failing streak and its end on `saves`: two changes while `blocked`, then one after
// `clear` took the obstacle away. Returns what went wrong, or "" when everything held.
std::string failing_streak(SaveManager& saves, const std::filesystem::path& file, const std::string& reason,
                           const std::function<void()>& clear) {
    (void)saves.take_write_reports();
    const std::string before = save_test::read_file(file);
    saves.set_player_name("Bea");
    saves.complete_tutorial();
    saves.flush();
    const auto failed = saves.take_write_reports();
    if (failed.size() != 1 || failed[0].saving || failed[0].reason != reason) {
        std::string got;
        for (const auto& r : failed) got += (r.saving ? "[saving] " : "[failing: " + r.reason + "] ");
        return "expected one failure report (" + reason + "), got " + std::to_string(failed.size()) + ": " + got;
    }
    if (saves.last_write_succeeded()) return "the write was said to succeed";
    if (save_test::read_file(file) != before) return "the file changed while writes failed";
    if (saves.record()["player_name"] != "Bea") return "the record in memory lost the change";

    clear();
    saves.record_powerups(1, 0);
    saves.flush();
    const auto recovered = saves.take_write_reports();
    if (recovered.size() != 1 || !recovered[0].saving || !recovered[0].reason.empty()) {
        return "expected one report that saving works again, got " + std::to_string(recovered.size());
    }
    const json on_disk = read_record(file);
    if (on_disk != saves.record()) return "the file is not the record in memory after recovery";
    if (on_disk["player_name"] != "Bea" || !on_disk["tutorial_complete"].get<bool>()) return "changes were lost";
    saves.record_powerups(0, 1);
    saves.flush();
    if (!saves.take_write_reports().empty()) return "a working write after a working write was reported";
    return "";
}

// Run with the synchronous writer and with the writer thread, whose outcomes come to the
// calling thread once it has written (after a flush).
class SaveWriteReports : public ::testing::TestWithParam<bool> {
protected:
    SaveWriteReports() : saves(save_test::loaded(dir)) {}
    std::string streak(const std::string& reason, const std::function<void()>& clear) {
        // Started here, so that a forked child runs a thread of its own.
        if (GetParam()) saves.use_writer_thread();
        return failing_streak(saves, dir.save_file(), reason, clear);
    }

    TempDir dir;
    SaveManager saves;
};

TEST_P(SaveWriteReports, AFullDiskIsToldOnceAndItsEndToo) {
    struct rlimit original {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = original;
    small.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string fault = streak("the disk is full", [&] { ::setrlimit(RLIMIT_FSIZE, &original); });
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(fault, "");
}

TEST_P(SaveWriteReports, AnImmutableFileIsToldOnceAndItsEndToo) {
    const int fd = ::open(dir.save_file().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool can_set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    auto clear = [&] {
        int now = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &now) == 0) {
            now &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &now);
        }
    };
    if (!can_set) {
        ::close(fd);
        GTEST_SKIP() << "this file system or user cannot make a file immutable";
    }
    const std::string fault = streak("the game is not allowed to change the save file or its folder", clear);
    clear();
    ::close(fd);
    EXPECT_EQ(fault, "");
}

TEST_P(SaveWriteReports, AReadOnlyFolderIsToldOnceAndItsEndToo) {
    // The mount lives only in a child's own mount namespace, so nothing outside sees it and
    // it goes when the child does.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        auto say = [&](const std::string& text, int code) {
            (void)!::write(report[1], text.data(), text.size());
            ::_exit(code);
        };
        const char* folder = dir.path().c_str();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            say("cannot make a read-only bind mount here (needs root or a user namespace)", 3);
        }
        say(streak("the data folder is read-only", [&] { ::umount2(folder, MNT_DETACH); }), 0);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << said;
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(BothWriters, SaveWriteReports, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnTheWriterThread" : "OnTheCallingThread"; });

}  // namespace
}  // namespace glimdrop
