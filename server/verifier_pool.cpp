#include "verifier_pool.h"

namespace glimdrop {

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
