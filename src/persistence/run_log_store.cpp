/*
 * Keeps run logs as files whose names carry all that is needed to find and prune them, so there is
 * no index to maintain. A finished run becomes a job, which `hand_over` either carries out at once
 * or queues for the thread in `run`. Carrying it out writes the log if it is wanted, then deletes
 * the logs that no longer are. The mutex guards the queue, the flags and the reports, but not the
 * folder: the lookups read the disk directly, so a log still in the queue is found only after
 * `flush`.
 */
#include "persistence/run_log_store.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>

#include "persistence/atomic_file_writer.h"
#include "replay/run_log_writer.h"

namespace glimdrop {

namespace {

uint32_t word_hash(const std::string& word) {
    // FNV-1a, 32 bits: enough to tell the words of ten rows apart in a file name.
    uint32_t hash = 2166136261u;
    for (const char c : word) {
        // Without the cast, a negative char would be sign-extended and the same word could hash
        // differently where char is unsigned.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The part of the file name that stands for a row: score 1200, 15 words and 90 seconds give
// "normal-1200-15-90-" and eight hex digits. Pruning compares this text with names already on the
// disk, so after a change of format the older logs would match no row and be deleted.
std::string key_text(const RunLogStore::TopTenKey& key) {
    char text[96];
    std::snprintf(text, sizeof text, "normal-%" PRId64 "-%" PRId64 "-%" PRId64 "-%08" PRIx32, key.score, key.words,
                  key.duration_seconds, word_hash(key.longest_word));
    return text;
}

// A temporary of the atomic writer ends in ".gdrl.tmp-<process id>", so its extension differs and
// pruning leaves it alone.
bool is_log(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == RunLogStore::EXTENSION;
}

}  // namespace

RunLogStore::RunLogStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

RunLogStore::~RunLogStore() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the thread cannot miss it between testing its condition and
        // falling asleep. The join then lasts until the queued jobs are done, since `run` returns
        // only on an empty queue.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RunLogStore::start_thread() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

RunLogStore::TopTenKey RunLogStore::key_of(const RunLogResult& result) {
    return {result.score, result.words, result.duration_seconds, result.longest_word};
}

std::string RunLogStore::normal_file_name(const RunLog& log) {
    char seed[24];
    std::snprintf(seed, sizeof seed, "-%016" PRIx64, log.header.seed);
    return key_text(key_of(log.result)) + seed + EXTENSION;
}

std::string RunLogStore::daily_file_name(int64_t day) { return "daily-" + std::to_string(day) + EXTENSION; }

void RunLogStore::keep_normal(RunLog log, std::vector<TopTenKey> top_ten) {
    hand_over(Job{std::move(log), false, 0, std::move(top_ten)});
}

void RunLogStore::keep_daily(RunLog log, int64_t today) { hand_over(Job{std::move(log), true, today, {}}); }

void RunLogStore::hand_over(Job job) {
    if (!thread_.joinable()) {
        carry_out(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void RunLogStore::flush() {
    std::unique_lock lock(mutex_);
    // A job leaves the queue before it is written, so an empty queue alone would let this return
    // in the middle of a write.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RunLogStore::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The lock must be released here: `finish` takes the same mutex, and callers can go on
        // queueing during a slow write.
        lock.unlock();
        carry_out(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void RunLogStore::carry_out(const Job& job) {
    if (job.daily) {
        write(folder_ / daily_file_name(job.log.header.day), job.log);
        prune_daily(job.today);
        return;
    }
    const TopTenKey key = key_of(job.log.result);
    bool listed = false;
    for (const TopTenKey& row : job.top_ten) listed = listed || row == key;
    // A run outside the list writes nothing, but pruning still follows. Writing comes first so
    // that the new log is counted among those its key may keep.
    if (listed) write(folder_ / normal_file_name(job.log), job.log);
    prune_normal(job.top_ten);
}

void RunLogStore::write(const std::filesystem::path& target, const RunLog& log) {
    const std::string bytes = RunLogWriter::encode(log);
    if (bytes.empty()) {
        finish(false, "the run's log could not be compressed");
        return;
    }
    int error = 0;
    const bool ok = AtomicFileWriter::write(target, bytes, error);
    finish(ok, ok ? std::string() : SaveWriteReport::reason_for_error(error));
}

void RunLogStore::prune_normal(const std::vector<TopTenKey>& top_ten) const {
    // Each row of the list keeps one log with its key.
    std::map<std::string, int64_t> wanted;
    // Counted rather than just noted, because two rows with equal keys may each keep a log.
    for (const TopTenKey& row : top_ten) ++wanted[key_text(row)];
    std::error_code error;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (is_log(entry) && entry.path().filename().string().rfind("normal-", 0) == 0) names.push_back(entry.path());
    }
    // Logs with the same key differ only in their fixed-width seed, so sorting keeps the lowest
    // seeds, the same order by which `normal_log` chooses.
    std::sort(names.begin(), names.end());
    for (const std::filesystem::path& path : names) {
        const std::string stem = path.stem().string();
        const size_t seed_dash = stem.rfind('-');
        // Cutting at the last dash removes the seed and leaves the text `key_text` made. A name
        // that yields no wanted key is deleted.
        auto found = wanted.find(stem.substr(0, seed_dash));
        if (seed_dash != std::string::npos && found != wanted.end() && found->second > 0) {
            --found->second;
            continue;
        }
        std::filesystem::remove(path, error);
    }
}

void RunLogStore::prune_daily(int64_t today) const {
    std::error_code error;
    std::vector<std::filesystem::path> old;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (!is_log(entry)) continue;
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("daily-", 0) != 0) continue;
        char* end = nullptr;
        const long long day = std::strtoll(stem.c_str() + 6, &end, 10);
        // With today 100, days up to 70 go and 71 to 100 stay, which makes 30. A name with other
        // characters after the number goes too.
        if (end == nullptr || *end != '\0' || day <= today - DAILY_DAYS_KEPT) old.push_back(entry.path());
    }
    // Deletion waits until the listing is over, because changing a folder while iterating over it
    // may or may not show in the iteration.
    for (const std::filesystem::path& path : old) std::filesystem::remove(path, error);
}

std::optional<std::filesystem::path> RunLogStore::normal_log(const TopTenKey& key) const {
    const std::string prefix = key_text(key) + "-";
    std::error_code error;
    std::optional<std::filesystem::path> best;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (is_log(entry) && entry.path().filename().string().rfind(prefix, 0) == 0) {
            if (!best || entry.path() < *best) best = entry.path();
        }
    }
    return best;
}

std::optional<std::filesystem::path> RunLogStore::daily_log(int64_t day) const {
    const std::filesystem::path path = folder_ / daily_file_name(day);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
    return std::nullopt;
}

void RunLogStore::finish(bool ok, const std::string& reason) {
    std::lock_guard lock(mutex_);
    // Only changes are reported: success, failure, failure, success gives two reports, the first
    // failure with its reason and then the recovery.
    if (!ok && !failing_) reports_.push_back(SaveWriteReport{false, reason});
    if (ok && failing_) reports_.push_back(SaveWriteReport{true, ""});
    failing_ = !ok;
}

std::vector<SaveWriteReport> RunLogStore::take_reports() {
    std::vector<SaveWriteReport> taken;
    std::lock_guard lock(mutex_);
    // The swap leaves the member list empty, so each report is handed out once.
    taken.swap(reports_);
    return taken;
}

}  // namespace glimdrop
