// The logs kept beside the save: the ten best normal runs and the counted Daily Challenges of
// the last 30 days, on the real disk; everything else deleted; a failed write reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../dictionary/temp_folder.h"
#include "replay/run_log_reader.h"
#include "persistence/run_log_store.h"

namespace glimdrop {
namespace {

RunLog normal_run(int64_t score, uint64_t seed, const std::string& word = "QUARTZ") {
    RunLog log;
    log.header.seed = seed;
    log.deltas = {16667, 16666, 16667};
    log.inputs = {{1, LoggedInput::Kind::TAP, 3}};
    log.result = {score, score / 100, score / 10, false, word, 2};
    return log;
}

RunLog daily_run(int64_t day) {
    RunLog log = normal_run(1000 + day, 77);
    log.header.kind = RunLogHeader::BoardKind::DAILY;
    log.header.day = day;
    return log;
}

std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.insert(entry.path().filename());
    return names;
}

// The top ten as the save keeps it after a run: the best ten, highest first.
std::vector<RunLogStore::TopTenKey> top_ten_of(std::vector<RunLog> runs) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const RunLog& a, const RunLog& b) { return a.result.score > b.result.score; });
    std::vector<RunLogStore::TopTenKey> keys;
    for (size_t i = 0; i < runs.size() && i < 10; ++i) keys.push_back(RunLogStore::key_of(runs[i].result));
    return keys;
}

class RunLogStoreTest : public ::testing::TestWithParam<bool> {};

TEST_P(RunLogStoreTest, KeepsTheLogsOfTheTopTenAndDeletesTheRest) {
    testing::TempFolder temp;
    RunLogStore store(temp.path() / RunLogStore::FOLDER);
    if (GetParam()) store.start_thread();
    std::vector<RunLog> played;
    // Fifteen runs, scores rising and falling; two with the same result (both rows keep one).
    const int64_t scores[] = {500, 900, 300, 1200, 800, 800, 100, 2000, 50, 700, 1500, 400, 600, 1000, 1100};
    for (size_t i = 0; i < std::size(scores); ++i) {
        played.push_back(normal_run(scores[i], 1000 + i));
        store.keep_normal(played.back(), top_ten_of(played));
    }
    store.flush();
    const std::vector<RunLogStore::TopTenKey> top = top_ten_of(played);
    EXPECT_EQ(files_in(store.folder()).size(), 10u);
    for (const RunLogStore::TopTenKey& row : top) {
        const auto path = store.normal_log(row);
        ASSERT_TRUE(path) << row.score;
        const RunLogReader::Reading reading = RunLogReader::read_file(*path);
        ASSERT_TRUE(reading.log) << reading.error;
        EXPECT_EQ(RunLogStore::key_of(reading.log->result), row);
    }
    // A run below the list is not kept, and a log whose run left the list is gone.
    EXPECT_FALSE(store.normal_log(RunLogStore::key_of(normal_run(50, 0).result)));
    EXPECT_FALSE(store.normal_log(RunLogStore::key_of(normal_run(300, 0).result)));
    // A row that differs only in its word has no log.
    EXPECT_FALSE(store.normal_log(RunLogStore::key_of(normal_run(2000, 0, "QUARTS").result)));
    EXPECT_TRUE(store.take_reports().empty());
}

TEST_P(RunLogStoreTest, KeepsTheCountedDailiesOfTheLastThirtyDays) {
    testing::TempFolder temp;
    RunLogStore store(temp.path() / RunLogStore::FOLDER);
    if (GetParam()) store.start_thread();
    // Something of the player's own in the folder is left alone.
    temp.write(std::filesystem::path(RunLogStore::FOLDER) / "notes.txt", "mine");
    for (int64_t day = 20000; day <= 20040; day += 2) store.keep_daily(daily_run(day), day);
    store.flush();
    for (int64_t day = 20000; day <= 20040; day += 2) {
        // 20040 is today: 20011 to 20040 are the last 30 days.
        EXPECT_EQ(store.daily_log(day).has_value(), day > 20040 - 30) << day;
    }
    const std::set<std::string> names = files_in(store.folder());
    EXPECT_TRUE(names.count("notes.txt"));
    EXPECT_EQ(names.size(), 1u + 15u);
    const RunLogReader::Reading reading = RunLogReader::read_file(*store.daily_log(20040));
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, daily_run(20040));
}

TEST_P(RunLogStoreTest, AFailedWriteIsReportedOnceAndItsRecoveryToo) {
    testing::TempFolder temp;
    // The folder's place is taken by a file: nothing can be written under it.
    temp.write(RunLogStore::FOLDER, "in the way");
    RunLogStore store(temp.path() / RunLogStore::FOLDER);
    if (GetParam()) store.start_thread();
    store.keep_daily(daily_run(20000), 20000);
    store.keep_daily(daily_run(20001), 20001);
    store.flush();
    std::vector<SaveWriteReport> reports = store.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].saving);
    EXPECT_FALSE(reports[0].reason.empty());
    std::filesystem::remove(temp.path() / RunLogStore::FOLDER);
    store.keep_daily(daily_run(20002), 20002);
    store.flush();
    reports = store.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].saving);
    EXPECT_TRUE(store.daily_log(20002));
}

INSTANTIATE_TEST_SUITE_P(OnTheCallersThreadAndOnItsOwn, RunLogStoreTest, ::testing::Bool());

}  // namespace
}  // namespace glimdrop
