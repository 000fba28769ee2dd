/*
 * Writes save records on the calling thread or, after start_thread(), on a thread that runs run().
 * The two sides share a one-text mailbox, waiting_ with has_waiting_, under mutex_; wake_
 * announces work or the stop, and idle_ announces that nothing is left. Both paths end in
 * finish(), which turns outcomes into reports.
 */
#include "persistence/save_writer.h"

#include "persistence/atomic_file_writer.h"

namespace glimdrop {

SaveWriter::SaveWriter(std::filesystem::path target) : target_(std::move(target)) {}

SaveWriter::~SaveWriter() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::start_thread() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
}

bool SaveWriter::write_now(const std::string& text, std::string& reason) const {
    int error = 0;
    if (AtomicFileWriter::write(target_, text, error)) {
        return true;
    }
    reason = SaveWriteReport::reason_for_error(error);
    return false;
}

void SaveWriter::write(std::string& text) {
    if (!thread_.joinable()) {
        std::string reason;
        const bool ok = write_now(text, reason);
        std::lock_guard lock(mutex_);
        ++completed_;
        finish(ok, reason);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Afterwards `text` holds an older buffer's contents, so the caller must overwrite it, not
        // append to it.
        waiting_.swap(text);
        has_waiting_ = true;
    }
    wake_.notify_one();
}

void SaveWriter::refuse(const std::string& reason) {
    // A refusal comes after every write handed over before it.
    flush();
    std::lock_guard lock(mutex_);
    finish(false, reason);
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !has_waiting_ && !busy_; });
}

int64_t SaveWriter::completed_writes() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool SaveWriter::last_write_succeeded() const {
    std::lock_guard lock(mutex_);
    return last_ok_;
}

std::vector<SaveWriteReport> SaveWriter::take_reports() {
    std::vector<SaveWriteReport> taken;
    std::lock_guard lock(mutex_);
    taken.swap(reports_);
    return taken;
}

void SaveWriter::finish(bool ok, const std::string& reason) {
    last_ok_ = ok;
    // Only a change gets past this: for ok, ok, fail, fail, ok, the first failure and the last
    // success are reported.
    if (ok == !failing_) {
        return;
    }
    failing_ = !ok;
    reports_.push_back(SaveWriteReport{ok, ok ? std::string() : reason});
}

void SaveWriter::run() {
    std::string text;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return has_waiting_ || stopping_; });
        // Stopping is obeyed only once the mailbox is empty, so a text handed over before
        // destruction is still written.
        if (!has_waiting_) {
            return;
        }
        text.swap(waiting_);
        has_waiting_ = false;
        busy_ = true;
        // The disk work runs unlocked so that write() can leave a newer text meanwhile; busy_
        // keeps flush() waiting.
        lock.unlock();

        std::string reason;
        const bool ok = write_now(text, reason);

        lock.lock();
        busy_ = false;
        ++completed_;
        finish(ok, reason);
        if (!has_waiting_) {
            idle_.notify_all();
        }
    }
}

}  // namespace glimdrop
