/*
 * The tests drive coroutines and plain callbacks through a scheduler whose time moves only when
 * advance is called. A sequence runs at once up to its first wait, and each wait carries a token
 * by which cancel and pending find it. The sequences write their steps to a Trace, and a Sentinel
 * in each frame adds a last line when the frame goes away, so the trace has to outlive the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/scheduler.h"

namespace glimdrop {
namespace {

struct Trace {
    std::vector<std::string> events;
};

// Records its own destruction, to see that a cancelled sequence's frame is freed.
struct Sentinel {
    Trace* trace;
    std::string name;
    ~Sentinel() { trace->events.push_back(name + " freed"); }
};

// name is taken by value so that it is copied into the frame; a reference to the caller's
// temporary would dangle after the first wait.
Sequence two_steps(Scheduler& scheduler, uint64_t token, Trace* trace, std::string name) {
    Sentinel sentinel{trace, name};
    trace->events.push_back(name + " start");
    co_await scheduler.wait(0.45, token);
    trace->events.push_back(name + " after 0.45");
    co_await scheduler.wait(0.32, token);
    trace->events.push_back(name + " done");
}

TEST(Scheduler, SequenceRunsTopToBottomAtTheEdgesOfItsWaits) {
    Scheduler scheduler;
    Trace trace;
    two_steps(scheduler, 1, &trace, "word");
    EXPECT_EQ(trace.events, (std::vector<std::string>{"word start"}));

    scheduler.advance(0.449);
    EXPECT_EQ(trace.events.size(), 1u);
    scheduler.advance(0.001);
    EXPECT_EQ(trace.events.back(), "word after 0.45");
    // 0.32 s as twenty frames of 1/60 s, whose sum is not exactly 0.32 in binary.
    for (int i = 0; i < 19; ++i) scheduler.advance(1.0 / 60.0);
    EXPECT_EQ(trace.events.back(), "word after 0.45");
    // 19 frames make about 0.3167 s, and this adds the missing 0.0033 s. The wait must end here
    // even if rounding leaves the sum a hair off.
    scheduler.advance(0.32 - 19.0 / 60.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"word start", "word after 0.45", "word done", "word freed"}));
    EXPECT_EQ(scheduler.pending(), 0u);
}

TEST(Scheduler, CancelDestroysOnlyThatTokensSequences) {
    Scheduler scheduler;
    Trace trace;
    two_steps(scheduler, 1, &trace, "old run");
    two_steps(scheduler, 2, &trace, "new run");
    scheduler.cancel(1);
    EXPECT_EQ(trace.events.back(), "old run freed");
    EXPECT_EQ(scheduler.pending(1), 0u);
    EXPECT_EQ(scheduler.pending(2), 1u);
    scheduler.advance(1.0);
    // One call is not enough, although 1.0 is more than 0.45 + 0.32: the second wait is made
    // during the first call and is not served until the next.
    scheduler.advance(1.0);
    EXPECT_EQ(trace.events.back(), "new run freed");
    for (const std::string& event : trace.events) EXPECT_EQ(event.find("old run after"), std::string::npos);
}

TEST(Scheduler, DueWaitsRunInOrderOfTheirEndsThenOfMaking) {
    Scheduler scheduler;
    std::vector<int> order;
    // The numbers give the expected place. The two waits of 0.2 tie, and the one made first goes
    // first, whatever its token.
    scheduler.after(0.5, 1, [&] { order.push_back(3); });
    scheduler.after(0.2, 1, [&] { order.push_back(1); });
    scheduler.after(0.2, 2, [&] { order.push_back(2); });
    scheduler.advance(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, AWaitMadeWhileAdvancingWaitsForTheNextFrame) {
    Scheduler scheduler;
    std::vector<std::string> log;
    scheduler.after(0.0, 0, [&] {
        log.push_back("first frame");
        // Holding this back keeps a callback that renews itself with a zero wait from looping
        // inside one advance.
        scheduler.after(0.0, 0, [&] { log.push_back("next frame"); });
    });
    EXPECT_TRUE(log.empty());
    scheduler.advance(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"first frame"}));
    scheduler.advance(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"first frame", "next frame"}));
}

TEST(Scheduler, ACallbackMayCancelItsOwnToken) {
    Scheduler scheduler;
    Trace trace;
    two_steps(scheduler, 5, &trace, "left");
    // This wait has token 5 too, so the cancel arrives while its own callback is running, and also
    // frees the sequence still waiting for 0.45.
    scheduler.after(0.1, 5, [&] { scheduler.cancel(5); });
    scheduler.advance(0.2);
    EXPECT_EQ(trace.events.back(), "left freed");
    EXPECT_EQ(scheduler.pending(), 0u);
}

TEST(Scheduler, DestroyingTheSchedulerFreesWaitingSequences) {
    // Declared outside the block because the scheduler's end makes the sentinel write to it.
    Trace trace;
    {
        Scheduler scheduler;
        two_steps(scheduler, 1, &trace, "pending");
    }
    EXPECT_EQ(trace.events.back(), "pending freed");
}

}  // namespace
}  // namespace glimdrop
