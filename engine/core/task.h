#pragma once
// Asynchronous operations as C++20 coroutines.
//
//   engine::Task<int> Answer() { co_return 42; }
//   engine::Task<> Flow() {
//       int v = co_await Answer();                    // rethrows Answer's exception here
//       auto r = co_await engine::AwaitCallback<Reply>(
//           [&](engine::Resolver<Reply> resolve) { http.Get(url, resolve); });
//   }
//
// Tasks are eager: the body runs to its first suspension inside the call. A suspended task is
// resumed from the engine's completion phase, never inline. A task nobody awaits still runs to
// its end; its result is dropped and an exception it ended with is logged as Exception.
// A task that is a member function of a component (or takes one as its first parameter) is
// bound to it: when the component is destroyed the suspended frame is destroyed, not resumed,
// and so is whatever coroutine was awaiting it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine_support.h"

namespace engine {

void LogUnobservedTaskException(const std::exception_ptr& error);

namespace detail {

template <class T>
struct TaskValue {
    std::optional<T> value;
    T Take() { return std::move(*value); }
};
template <>
struct TaskValue<void> {
    void Take() {}
};

template <class T>
struct TaskState : TaskValue<T> {
    std::exception_ptr error;
    bool done = false;
    bool detached = false;
    bool observed = false;
    ResumeSlotPtr continuation;
};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::shared_ptr<FrameLink> link;

    PromiseBase() = default;
    template <class Self, class... Args>
        requires std::is_base_of_v<CoroutineOwner, std::remove_cvref_t<Self>>
    PromiseBase(Self& self, Args&&...) {
        bindTo = &self;
    }
    CoroutineOwner* bindTo = nullptr;

    // A task of a component is destroyed with it: the owner keeps a link to the frame.
    void BindToOwner(std::coroutine_handle<> frame) {
        if (!bindTo) return;
        link = std::make_shared<FrameLink>(FrameLink{frame});
        bindTo->BindFrame(link);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept {
        state->done = true;
        if (link) link->handle = nullptr;
        if (state->continuation) {
            PostResume(state->continuation);
        } else if (state->detached && state->error) {
            LogUnobservedTaskException(state->error);
            state->observed = true;
        }
        return {};
    }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    ~PromiseBase() {
        if (link) link->handle = nullptr;
        if (!state->done) {
            // Destroyed while suspended (its owner died): whoever awaited it can never get a
            // result, so its frame goes too.
            if (state->continuation) {
                if (auto h = std::exchange(state->continuation->handle, nullptr)) h.destroy();
            }
        }
    }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type;
    using State = detail::TaskState<T>;

    Task() = default;
    Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsDone() const { return state_ && state_->done; }
    bool IsValid() const { return state_ != nullptr; }

    struct Awaiter : SlotAwaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->continuation = this->Arm(h); }
        T await_resume() {
            state->observed = true;
            if (state->error) std::rethrow_exception(state->error);
            return state->Take();
        }
    };
    Awaiter operator co_await() && { return Awaiter{{}, state_}; }
    Awaiter operator co_await() & { return Awaiter{{}, state_}; }

private:
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
    void Release() {
        if (!state_) return;
        if (!state_->done) {
            state_->detached = true;
        } else if (state_->error && !state_->observed && !state_->continuation) {
            state_->observed = true;
            LogUnobservedTaskException(state_->error);
        }
        state_.reset();
    }
    std::shared_ptr<State> state_;
};

template <class T>
struct Task<T>::promise_type : detail::PromiseBase<T> {
    using detail::PromiseBase<T>::PromiseBase;
    Task get_return_object() {
        this->BindToOwner(std::coroutine_handle<promise_type>::from_promise(*this));
        return Task(this->state);
    }
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <>
struct Task<void>::promise_type : detail::PromiseBase<void> {
    using detail::PromiseBase<void>::PromiseBase;
    Task get_return_object() {
        this->BindToOwner(std::coroutine_handle<promise_type>::from_promise(*this));
        return Task(this->state);
    }
    void return_void() {}
};

// Starts a task nobody awaits: it runs to its end, its result is dropped, and an exception it
// ends with is logged as Exception. Every fire-and-forget start goes through here so they can
// all be found by one search.
template <class T>
void Detach(Task<T> task) {
    static_cast<void>(std::move(task));
}

// Hands a callback-based operation's result to the awaiting coroutine.
template <class T>
class Resolver {
public:
    struct Shared {
        std::optional<T> value;
        bool resolved = false;
        ResumeSlotPtr slot;
    };
    explicit Resolver(std::shared_ptr<Shared> s) : shared_(std::move(s)) {}
    // Only the first call counts; a coroutine that is gone is not resumed.
    void operator()(T value) const {
        if (shared_->resolved) return;
        shared_->resolved = true;
        shared_->value.emplace(std::move(value));
        if (shared_->slot) PostResume(shared_->slot);
    }

private:
    std::shared_ptr<Shared> shared_;
};

template <class T, class Start>
auto AwaitCallback(Start start) {
    struct Awaiter : SlotAwaiter {
        Start start;
        std::shared_ptr<typename Resolver<T>::Shared> shared =
            std::make_shared<typename Resolver<T>::Shared>();
        explicit Awaiter(Start s) : start(std::move(s)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            shared->slot = this->Arm(h);
            start(Resolver<T>(shared));
        }
        T await_resume() { return std::move(*shared->value); }
    };
    return Awaiter(std::move(start));
}

}  // namespace engine
