// The writer thread: only the newest record waits while a write is under way, each record
// written is whole, a failure on the thread reaches the caller, and the operations' results
// are on the disk once the game flushes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/atomic_file_writer.h"
#include "persistence/save_writer.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::read_file;
using save_test::read_record;
using save_test::TempDir;

TEST(SaveWriterThread, WhileAWriteIsHeldOnlyTheNewestRecordWaits) {
    TempDir dir;
    const auto target = dir.path() / "record.txt";
    // A FIFO where the first write's temporary file goes holds that write until the test reads
    // it; a text longer than a pipe holds keeps the writer in the middle of it.
    ASSERT_EQ(::mkfifo(AtomicFileWriter::temporary_path(target).c_str(), 0600), 0);
    SaveWriter writer(target);
    writer.start_thread();

    const std::string first(300000, 'a');
    std::string text = first;
    writer.write(text);
    const int fd = ::open(AtomicFileWriter::temporary_path(target).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (const char letter : {'b', 'c', 'd'}) {
        text.assign(1000, letter);
        writer.write(text);
    }
    std::string held;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) held.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    writer.flush();

    EXPECT_EQ(held, first);
    // A FIFO can't be flushed to a disk: that write failed, and the next one, the newest
    // record's, worked. The two in between were never written.
    EXPECT_EQ(read_file(target), std::string(1000, 'd'));
    EXPECT_EQ(writer.completed_writes(), 2);
    const auto reports = writer.take_reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0].saving);
    EXPECT_FALSE(reports[0].reason.empty());
    EXPECT_TRUE(reports[1].saving);
    EXPECT_TRUE(writer.last_write_succeeded());
}

TEST(SaveWriterThread, OperationsReachTheDiskByTheFlushAndAtTheEnd) {
    TempDir dir;
    json expected;
    {
        auto saves = save_test::loaded(dir);
        saves.use_writer_thread();
        for (int64_t day = 1; day <= 400; ++day) {
            saves.record_daily_practice(day, day, "glimmer", true);
        }
        saves.flush();
        EXPECT_TRUE(saves.last_write_succeeded());
        EXPECT_EQ(read_record(dir.save_file()), saves.record());
        saves.set_player_name("Last");
        expected = saves.record();
        // No flush: the manager's end finishes the waiting write.
    }
    EXPECT_EQ(read_record(dir.save_file()), expected);
    auto again = save_test::loaded(dir);
    EXPECT_EQ(again.record(), expected);
}

}  // namespace
}  // namespace glimdrop
