#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "persistence/save_write_report.h"
#include "replay/run_log.h"

namespace glimdrop {

// The run logs kept beside the save file, in their own folder: the logs of the player's ten
// best normal runs (the runs of MY TOP 10) and of each counted Daily Challenge of the last 30
// days. Every other log is deleted when a run ends.
//
// Each log is written with the save's atomic steps (a temporary file, flushed, renamed), at
// once on the calling thread or, once `start_thread` was called, on a thread of its own. A
// failed write is kept as a report for the owner's thread, like the save's.
class RunLogStore {
public:
    static constexpr const char* FOLDER = "run_logs";
    static constexpr const char* EXTENSION = ".gdrl";
    static constexpr int64_t DAILY_DAYS_KEPT = 30;

    // What ties a normal run's log to its row of MY TOP 10.
    struct TopTenKey {
        int64_t score = 0;
        int64_t words = 0;
        int64_t duration_seconds = 0;
        std::string longest_word;
        bool operator==(const TopTenKey&) const = default;
    };

    // `folder`: where the logs live (the data folder's FOLDER); made at the first write.
    explicit RunLogStore(std::filesystem::path folder);
    ~RunLogStore();
    RunLogStore(const RunLogStore&) = delete;
    RunLogStore& operator=(const RunLogStore&) = delete;

    void start_thread();

    // A finished normal run: its log is kept when it is one of `top_ten` (the save's list
    // after the run was recorded); the logs of runs that left the list are deleted.
    void keep_normal(RunLog log, std::vector<TopTenKey> top_ten);
    // A counted Daily Challenge: its log is kept; logs of days before the last 30 are deleted.
    void keep_daily(RunLog log, int64_t today);
    // Returns once every log handed over is written (or failed).
    void flush();

    // The kept log of a row of MY TOP 10, or of a day's counted challenge, if there is one.
    std::optional<std::filesystem::path> normal_log(const TopTenKey& key) const;
    std::optional<std::filesystem::path> daily_log(int64_t day) const;

    const std::filesystem::path& folder() const { return folder_; }
    // Changes between failing and working since the last call, oldest first.
    std::vector<SaveWriteReport> take_reports();

    static TopTenKey key_of(const RunLogResult& result);
    // "normal-<score>-<words>-<duration>-<word hash>-<seed>.gdrl"; "daily-<day>.gdrl".
    static std::string normal_file_name(const RunLog& log);
    static std::string daily_file_name(int64_t day);

private:
    struct Job {
        RunLog log;
        bool daily = false;
        int64_t today = 0;
        std::vector<TopTenKey> top_ten;
    };
    void run();
    void carry_out(const Job& job);
    void write(const std::filesystem::path& target, const RunLog& log);
    void prune_normal(const std::vector<TopTenKey>& top_ten) const;
    void prune_daily(int64_t today) const;
    void finish(bool ok, const std::string& reason);
    void hand_over(Job job);

    const std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    std::vector<SaveWriteReport> reports_;
    std::thread thread_;
};

}  // namespace glimdrop
