/*
 * Lets one caller at a time write: writing_ marks whose turn it is, and the mutex is released
 * while the work runs, so others can queue meanwhile.
 */
#include "sqlite_group_commit.h"

namespace glimdrop {

SubmitOutcome SqliteGroupCommit::submit(const ScoreRecord& record, const BatchWriter& write) {
    Pending mine{&record, SubmitOutcome{}, false};
    std::unique_lock lock(mutex_);
    queued_.push_back(&mine);
    // The queue points at `mine` on this stack, so the caller may not return before its batch has
    // finished.
    while (!mine.finished) {
        if (writing_) {
            turn_.wait(lock);
            continue;
        }
        // This caller writes the batch: everything queued, its own score among it.
        writing_ = true;
        const std::vector<Pending*> batch(queued_.begin(), queued_.end());
        queued_.clear();
        lock.unlock();
        write(batch);
        lock.lock();
        for (Pending* p : batch) p->finished = true;
        writing_ = false;
        turn_.notify_all();
    }
    return mine.outcome;
}

void SqliteGroupCommit::alone(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [this] { return !writing_; });
    writing_ = true;
    lock.unlock();
    work();
    lock.lock();
    writing_ = false;
    turn_.notify_all();
}

}  // namespace glimdrop
