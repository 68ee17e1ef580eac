#pragma once
// Timed routines owned by a component, and the waits they (and tasks) can use.
//
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::WaitSeconds(0.5f); } }
//   StartRoutine(Blink());
//
// A routine starts eagerly (it runs to its first wait inside StartRoutine) and stops when its
// owner's object is deactivated or destroyed, or by its handle. Disabling the component alone
// does not stop it.
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine_support.h"

namespace engine {

class Component;

struct RoutineState {
    std::shared_ptr<FrameLink> link = std::make_shared<FrameLink>();
    bool finished = false;
    // True while the routine's body runs (between a resume and its next suspension). A stop
    // requested then (the routine deactivated its own object) takes effect when it suspends.
    bool executing = false;
    bool stopRequested = false;
    bool IsRunning() const { return !finished && link->handle; }
};

// Stops a routine; one that is running right now stops at its next wait.
void StopRoutineState(const std::shared_ptr<RoutineState>& state);

// Handle returned by StartRoutine; Stop() ends the routine (its frame is destroyed).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && state_->IsRunning(); }
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->link->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept {
            state->finished = true;
            state->link->handle = nullptr;
            return {};
        }
        void return_void() {}
        void unhandled_exception() noexcept;

        // Every wait of a routine goes through this wrapper, so a stop requested while the
        // body was running destroys the frame as soon as it suspends, never mid-call.
        template <class Inner>
        struct StopAwareAwaiter {
            Inner inner;
            std::shared_ptr<RoutineState> state;
            bool await_ready() { return inner.await_ready(); }
            void await_suspend(std::coroutine_handle<> h) {
                inner.await_suspend(h);
                auto keep = state;  // the frame (and the promise's copy) may go below
                keep->executing = false;
                if (keep->stopRequested) {
                    keep->link->handle = nullptr;
                    h.destroy();
                }
            }
            decltype(auto) await_resume() {
                state->executing = true;
                return inner.await_resume();
            }
        };
        template <class A>
        auto await_transform(A&& awaitable) {
            if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
                using Inner = decltype(std::forward<A>(awaitable).operator co_await());
                return StopAwareAwaiter<Inner>{std::forward<A>(awaitable).operator co_await(), state};
            } else {
                return StopAwareAwaiter<std::remove_cvref_t<A>>{std::forward<A>(awaitable), state};
            }
        }

        ~promise_type() {
            state->finished = true;
            state->link->handle = nullptr;
        }
    };

    Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
    Routine& operator=(Routine&&) = delete;
    // A routine that was never started is destroyed with its object.
    ~Routine() {
        if (state_ && !started_) {
            if (auto h = std::exchange(state_->link->handle, nullptr)) h.destroy();
        }
    }

private:
    friend class Component;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<RoutineState> state_;
    bool started_ = false;
};

// Waits; usable in routines and in tasks.
struct NextFrame : SlotAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitSeconds : SlotAwaiter {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime : SlotAwaiter {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitFixedStep : SlotAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

}  // namespace engine
