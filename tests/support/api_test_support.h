#pragma once
// Shared pieces of the REST client tests: settings restored after each test, the error lines
// the client logs, and running a task to its end on a test engine.
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"
#include "net/game_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nettest {

class ScopedSettings {
public:
    ScopedSettings() : saved_(game::GameSettings::Current()) {}
    ~ScopedSettings() { game::GameSettings::Current() = saved_; }

private:
    game::GameSettings saved_;
};

using LogCapture = engine::testing::LogCapture;

template <class T>
engine::Task<> Collect(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await std::move(task);
}

// The task's result once it has finished (the loopback peer gets real time to answer).
template <class T>
T RunTask(engine::testing::TestEngine& test, engine::Task<T> task) {
    std::optional<T> out;
    auto waiter = Collect(std::move(task), &out);
    EXPECT_TRUE(test.RunUntilReal([&] { return out.has_value(); })) << "the call never finished";
    if (!out) return T{};
    return std::move(*out);
}

}  // namespace nettest
