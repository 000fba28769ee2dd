#pragma once

#include <coroutine>
#include <exception>

namespace glimdrop {

// A timed sequence of the game, written top to bottom as a coroutine:
//
//     Sequence Run::_resolve(...) {   // parameters by value: the frame keeps them
//         co_await scheduler.wait(0.45, run_token);
//         ...
//     }
//
// It starts at once and runs until its first wait; the scheduler owns the suspended frame and
// resumes it when the wait is over, or destroys it when the wait's token is cancelled. A
// finished sequence frees itself. Nobody holds or awaits a Sequence object.
struct Sequence {
    struct promise_type {
        Sequence get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

}  // namespace glimdrop
