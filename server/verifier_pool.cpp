#include "verifier_pool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace glimdrop {

namespace {

// How much further back than the rest of the server a replaying thread stands for the processor.
constexpr int VERIFIER_NICENESS = 10;

// A replay holds a processor for milliseconds at a time; on a busy machine the threads that
// serve the connections and the store go first, so a board read never waits behind a replay.
// Linux gives each thread its own niceness. Where that is refused (a sandbox that filters the
// call), the replays run at the server's priority, as before.
void stand_back() {
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, self);
    if (errno != 0) return;
    (void)::setpriority(PRIO_PROCESS, self, std::min(now + VERIFIER_NICENESS, 19));
}

}  // namespace

VerifierPool::VerifierPool(int threads, const std::filesystem::path& word_list, std::chrono::milliseconds budget,
                           size_t waiting_limit)
    : word_list_(word_list), budget_(budget), waiting_limit_(waiting_limit) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { work(static_cast<size_t>(i)); });
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool VerifierPool::ready(std::string& error) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_ == threads_.size(); });
    if (loaded_ == threads_.size()) return true;
    error = "cannot read the word list " + word_list_.string() + " to replay runs with";
    return false;
}

bool VerifierPool::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || waiting_.size() >= waiting_limit_) return false;
        waiting_.push_back(std::move(job));
    }
    changed_.notify_one();
    return true;
}

void VerifierPool::work(size_t) {
    stand_back();
    ReplayVerifier verifier(word_list_, budget_);
    {
        std::lock_guard lock(mutex_);
        ++started_;
        if (verifier.words_loaded()) ++loaded_;
    }
    changed_.notify_all();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Jobs already queued are finished before the pool stops: each answers a request.
            if (waiting_.empty()) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        job(verifier);
    }
}

}  // namespace glimdrop
