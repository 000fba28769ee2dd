#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "replay_verifier.h"

namespace glimdrop {

// The threads that replay the scores' run logs, each with a verifier (and a word list) of its
// own, apart from the threads that serve the connections and those that wait on the store: a
// replay takes a processor for a while, and a board read must not wait behind it. At most
// `waiting_limit` jobs wait for a thread; more are refused at once.
class VerifierPool {
public:
    using Job = std::function<void(ReplayVerifier&)>;

    VerifierPool(int threads, const std::filesystem::path& word_list, std::chrono::milliseconds budget,
                 size_t waiting_limit);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // Whether every thread has its word list; false with a message in `error` otherwise.
    bool ready(std::string& error);

    // Queues the job for the next free thread. False, with nothing queued, when the pool is
    // full or stopping.
    bool submit(Job job);

private:
    void work(size_t index);

    std::filesystem::path word_list_;
    std::chrono::milliseconds budget_;
    size_t waiting_limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    size_t started_ = 0;  // threads whose verifier is made
    size_t loaded_ = 0;   // of them, those with the word list
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace glimdrop
