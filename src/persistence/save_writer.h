#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "persistence/save_write_report.h"

namespace glimdrop {

// Carries the record's text to the save file, either at once on the calling thread (the
// default: the file is written when `write` returns) or, once `start_thread` was called, on a
// writer thread of its own, so that the frame never waits on the disk.
//
// The thread writes with the same atomic steps as the calling thread would. Only the newest
// text waits: a text handed over while an older one still waits replaces it, and the file goes
// from one whole record to a newer whole record. A process killed at any moment leaves the
// last record that reached the disk, never a torn one.
//
// Each write's outcome, on either thread, is kept as a report for the owner's thread to
// collect (`take_reports`); the writer thread itself tells nobody anything.
class SaveWriter {
public:
    explicit SaveWriter(std::filesystem::path target);
    // Finishes the text still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void start_thread();
    bool threaded() const { return thread_.joinable(); }

    // Writes `text`, or hands it to the thread. `text` is swapped with a spare buffer, so
    // the caller's next record reuses memory instead of allocating.
    void write(std::string& text);
    // Counts a write that was refused before it began (`reason` in plain words).
    void refuse(const std::string& reason);
    // Returns once nothing waits to be written and no write is under way.
    void flush();

    // Writes tried so far, finished or failed (refusals not counted).
    int64_t completed_writes() const;
    // Whether the latest write that finished reached the disk whole.
    bool last_write_succeeded() const;
    // The changes between failing and working since the last call, oldest first.
    std::vector<SaveWriteReport> take_reports();

private:
    void run();
    // Records one write's outcome; the caller holds `mutex_`.
    void finish(bool ok, const std::string& reason);
    bool write_now(const std::string& text, std::string& reason) const;

    const std::filesystem::path target_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::string waiting_;
    bool has_waiting_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    bool last_ok_ = true;
    int64_t completed_ = 0;
    std::vector<SaveWriteReport> reports_;
    std::thread thread_;
};

}  // namespace glimdrop
