#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "store.h"

namespace glimdrop {

// Scores posted at the same time to one SQLite file share one transaction, so one flush to
// disk acknowledges them all. The first waiting caller writes every score queued by then through
// its own connection, while the others wait for their outcome; then the next batch begins.
// Shared by the connections of one process.
class SqliteGroupCommit {
public:
    struct Pending {
        const ScoreRecord* record;
        SubmitOutcome outcome;
        bool finished = false;
    };
    // Writes a batch in one transaction, setting each pending score's outcome.
    using BatchWriter = std::function<void(const std::vector<Pending*>& batch)>;

    SubmitOutcome submit(const ScoreRecord& record, const BatchWriter& write);

    // Runs `work` between batches, with no batch being written.
    void alone(const std::function<void()>& work);

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    std::deque<Pending*> queued_;
    bool writing_ = false;
};

}  // namespace glimdrop
