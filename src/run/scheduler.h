#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "run/sequence.h"

namespace glimdrop {

// Every one-shot wait of the game. It knows only the time it has been advanced by: the frame
// loop advances it with each frame's delta (in real time, also while a run is paused), and a
// test advances it by hand. A wait is due once the scheduler's time reaches its end; waits
// started while the scheduler is advancing run at the earliest on the next advance, so a wait
// of 0 is a one-frame wait. Due waits run in the order of their ends, ties in the order made.
//
// Each wait carries a token (a run's number, say); cancel(token) drops every wait of that token
// and destroys the sequences suspended on them, so nothing of a left run ever runs again.
class Scheduler {
public:
    // A token that is never cancelled by run changes: the application's own waits.
    static constexpr uint64_t APP_TOKEN = 0;

    struct Wait {
        Scheduler& scheduler;
        double seconds;
        uint64_t token;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { scheduler.add(seconds, token, handle, {}); }
        void await_resume() const noexcept {}
    };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // co_await scheduler.wait(seconds, token) inside a Sequence.
    Wait wait(double seconds, uint64_t token) { return Wait{*this, seconds, token}; }
    // Calls `action` once after `seconds`, unless its token is cancelled first.
    void after(double seconds, uint64_t token, std::function<void()> action);

    void advance(double delta);
    void cancel(uint64_t token);

    double now() const { return now_; }
    size_t pending() const { return entries_.size(); }
    size_t pending(uint64_t token) const;

private:
    struct Entry {
        double due;
        uint64_t order;
        uint64_t token;
        std::coroutine_handle<> handle;
        std::function<void()> action;
    };

    void add(double seconds, uint64_t token, std::coroutine_handle<> handle, std::function<void()> action);

    std::vector<Entry> entries_;
    double now_ = 0.0;
    uint64_t next_order_ = 0;
};

}  // namespace glimdrop
