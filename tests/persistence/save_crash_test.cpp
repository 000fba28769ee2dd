#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "persistence/save_record_defaults.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::read_file;
using save_test::TempDir;

// The record number of a file written by the crash writer, or -1 (with the reason in
// `fault`) when the file is not exactly a record that writer made.
int64_t record_number(const std::string& text, std::string& fault) {
    const json record = json::parse(text, nullptr, false);
    if (!record.is_object()) {
        fault = text.empty() ? "empty or missing file" : "torn file: " + text.substr(0, 80);
        return -1;
    }
    const json defaults = SaveRecordDefaults::record();
    for (const auto& [key, value] : defaults.items()) {
        if (!record.contains(key)) {
            fault = "record without " + key;
            return -1;
        }
    }
    const json& history = record["daily_history"];
    const int64_t n = history.empty() ? 0 : history[0]["day"].get<int64_t>();
    if (static_cast<int64_t>(history.size()) != std::min<int64_t>(n, 365)) {
        fault = "history of " + std::to_string(history.size()) + " for record " + std::to_string(n);
        return -1;
    }
    for (size_t i = 0; i < history.size(); ++i) {
        const int64_t day = n - static_cast<int64_t>(i);
        const json expected = {{"day", day},
                               {"score", day * 7},
                               {"medal", "PRACTICE"},
                               {"featured_word", "GLIMMER"},
                               {"featured_found", day % 2 == 0},
                               {"practice", true}};
        if (history[i] != expected) {
            fault = "history entry " + std::to_string(i) + " of record " + std::to_string(n);
            return -1;
        }
    }
    if (n > 0 &&
        record["crash_probe"] != std::string(static_cast<size_t>(n * 37 % 5000), static_cast<char>('a' + n % 26))) {
        fault = "probe of record " + std::to_string(n);
        return -1;
    }
    return n;
}

// The crash writer, running with its announcements on a pipe.
struct Writer {
    pid_t pid = -1;
    int announcements = -1;
};

Writer start_writer(const std::filesystem::path& save_file, bool writer_thread = false) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(SAVE_CRASH_WRITER, SAVE_CRASH_WRITER, save_file.c_str(), writer_thread ? "--writer-thread" : nullptr,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads announcements until `wanted` more have come (or the pipe ends); returns the last one.
int64_t read_announcements(int fd, int64_t wanted, int64_t last, std::string& pending) {
    char buffer[4096];
    while (wanted > 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        pending.append(buffer, static_cast<size_t>(got));
        size_t line_end;
        while ((line_end = pending.find('\n')) != std::string::npos) {
            last = std::stoll(pending.substr(0, line_end));
            pending.erase(0, line_end + 1);
            --wanted;
        }
    }
    return last;
}

TEST(SaveCrashSafety, AWriterKilledAtRandomMomentsNeverLeavesATornFile) {
    TempDir dir;
    save_test::loaded(dir);  // the record the first writer finds
    std::mt19937 random(20240601);
    int64_t on_disk = 0;
    int64_t landed_mid_write = 0;

    for (int kill_number = 1; kill_number <= 200; ++kill_number) {
        Writer writer = start_writer(dir.save_file());
        ASSERT_GT(writer.pid, 0);
        std::string pending;
        const auto wanted = static_cast<int64_t>(random() % 12 + 1);
        int64_t announced = read_announcements(writer.announcements, wanted, on_disk, pending);
        // Let the writer get a random way into its next write before it dies.
        const auto spin = std::chrono::microseconds(random() % 2500);
        const auto until = std::chrono::steady_clock::now() + spin;
        while (std::chrono::steady_clock::now() < until) {}
        ASSERT_EQ(::kill(writer.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        announced = read_announcements(writer.announcements, INT64_MAX, announced, pending);
        ::close(writer.announcements);

        std::string fault;
        const int64_t found = record_number(read_file(dir.save_file()), fault);
        ASSERT_GE(found, 0) << "kill " << kill_number << ": " << fault;
        // The record being written when the kill came, or the one finished before it.
        ASSERT_TRUE(found == announced || found == announced - 1)
            << "kill " << kill_number << ": file holds record " << found << ", the writer had announced " << announced;
        landed_mid_write += found == announced - 1 ? 1 : 0;
        on_disk = found;
    }
    // The kills did land inside writes, or the test proved nothing.
    EXPECT_GT(landed_mid_write, 0);
    EXPECT_GT(on_disk, 365);

    // The next launch clears away whatever temporary file the last kill left.
    save_test::loaded(dir);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(SaveCrashSafety, AWriterThreadKilledAtRandomMomentsNeverLeavesATornFile) {
    // The thread writes only the newest record waiting, so the file may lag behind the
    // announcements by more than one; it never goes back, and it is never torn.
    TempDir dir;
    save_test::loaded(dir);
    std::mt19937 random(20240602);
    int64_t on_disk = 0;
    for (int kill_number = 1; kill_number <= 60; ++kill_number) {
        Writer writer = start_writer(dir.save_file(), true);
        ASSERT_GT(writer.pid, 0);
        std::string pending;
        // Records come far faster than the thread writes them: let a few hundred go by, so
        // that writes land between the kills.
        const auto wanted = static_cast<int64_t>(random() % 200 + 1);
        int64_t announced = read_announcements(writer.announcements, wanted, on_disk, pending);
        ASSERT_EQ(::kill(writer.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        announced = read_announcements(writer.announcements, INT64_MAX, announced, pending);
        ::close(writer.announcements);

        std::string fault;
        const int64_t found = record_number(read_file(dir.save_file()), fault);
        ASSERT_GE(found, 0) << "kill " << kill_number << ": " << fault;
        ASSERT_TRUE(found >= on_disk && found <= announced) << "kill " << kill_number << ": file holds record " << found
                                                            << ", was " << on_disk << ", announced " << announced;
        on_disk = found;
    }
    // The thread did write (how far it got depends on the machine's load).
    EXPECT_GT(on_disk, 0);
    save_test::loaded(dir);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace glimdrop
