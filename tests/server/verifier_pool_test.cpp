// The threads that replay the scores' logs: a full queue refuses a job at once (the server then
// answers 503 with Retry-After), and every job already queued is finished before the pool stops.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "verifier_pool.h"

namespace glimdrop {
namespace {

const std::filesystem::path WORD_LIST = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";

TEST(VerifierPool, AFullQueueRefusesAtOnceAndWhatWasQueuedStillRuns) {
    std::promise<void> started;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ran{0};
    {
        VerifierPool pool(1, WORD_LIST, std::chrono::milliseconds(100), 2);
        std::string error;
        ASSERT_TRUE(pool.ready(error)) << error;
        ASSERT_TRUE(pool.submit([&](ReplayVerifier& verifier) {
            EXPECT_TRUE(verifier.words_loaded());
            started.set_value();
            released.wait();
            ++ran;
        }));
        started.get_future().wait();  // the one thread holds the first job: the queue is empty
        EXPECT_TRUE(pool.submit([&](ReplayVerifier&) { ++ran; }));
        EXPECT_TRUE(pool.submit([&](ReplayVerifier&) { ++ran; }));
        EXPECT_FALSE(pool.submit([&](ReplayVerifier&) { ran += 100; }));  // two wait already
        EXPECT_EQ(ran, 0);
        release.set_value();
    }
    EXPECT_EQ(ran, 3);
}

TEST(VerifierPool, AWordListThatCannotBeReadIsSaidBeforeAnyJob) {
    VerifierPool pool(2, "/nonexistent/glimdrop-words.txt", std::chrono::milliseconds(100), 4);
    std::string error;
    EXPECT_FALSE(pool.ready(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace glimdrop
