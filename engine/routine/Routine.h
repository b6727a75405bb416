#pragma once

// Routines: timed sequences written as C++20 coroutines that the world resumes once per frame.
//
//   Routine Blink(float seconds) {          // a member function of a component
//       while (true) {
//           co_await WaitSeconds(seconds);  // game time: stands still while timeScale is 0
//           Toggle();
//       }
//   }
//   ...
//   StartRoutine(Blink(0.5f));              // runs at once up to its first wait
//
// A routine belongs to the component that started it: it ends when that component is destroyed
// or its object is deactivated. An exception escaping it is logged with the component's name.
//
// Safe patterns (g++ 12 miscompiles some coroutine code; these rules keep clear of it):
// - Every awaitable here holds only trivially destructible data. Do not write awaitables that
//   own a std::string, std::function, shared_ptr or other type with a destructor and build them
//   inside a co_await expression: g++ 12 destroys such a temporary twice. If an awaitable must
//   own such data, make it a named local first and co_await the local.
// - Never put a capturing lambda inside a co_await expression, and never write a routine as a
//   capturing lambda (the closure dies before the routine does). Write routines as member or
//   free functions.
// - Take routine parameters by value. A reference parameter dangles as soon as the caller's
//   statement ends, which is before the routine's second step.
// - `T x{co_await a, co_await b}` does not compile on g++ 12: await into named locals first.
// - To wait for an asynchronous operation, keep the AsyncOp in a named local and co_await
//   Await(op); read op.Result() afterwards.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/AsyncOp.h"

namespace engine {

class World;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame, Async, Watch };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        std::uint64_t frame = 0;  // the frame in which the current wait began
        double until = 0.0;       // game time at which a Seconds wait is over
        const AsyncStateBase* op = nullptr;
        World* world = nullptr;
        std::exception_ptr error;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine, for StopRoutine. Zero is no routine.
using RoutineId = std::uint32_t;

namespace detail {
// Coroutine frames come from a recycling pool, so starting the same routine again and again
// (a card's reset after every answer) costs no heap allocation once warmed up.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
// Records what the suspended routine waits for; defined beside the scheduler.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds, const AsyncStateBase* op);
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0.0, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, as NextFrame does, for a routine that watches something only
// input, the platform or other code can change (the screen's orientation): a front-end asleep
// while nothing changes does not wake for it, and it looks again in the next frame that runs.
struct WatchNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::Watch, 0.0, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame at which the given seconds of game time have passed (at least the
// next frame). Game time stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::Seconds, seconds, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering and before destruction and scene loads.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::EndOfFrame, 0.0, nullptr); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the operation has completed; at once if it already has.
struct AwaitOp {
    const AsyncStateBase* state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::Async, 0.0, state); }
    void await_resume() const noexcept {}
};

template <typename T>
AwaitOp Await(const AsyncOp<T>& op) {
    return AwaitOp{op.State()};
}

}  // namespace engine
