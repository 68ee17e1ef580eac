#pragma once
// Shared pieces of the REST client tests: settings restored after each test, the error lines
// the client logs, and running a task to its end on a test engine.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_settings.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/testing/test_engine.h"

namespace nettest {

class ScopedSettings {
public:
    ScopedSettings() : saved_(game::GameSettings::Current()) {}
    ~ScopedSettings() { game::GameSettings::Current() = saved_; }

private:
    game::GameSettings saved_;
};

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }

    std::vector<engine::LogEntry> Of(engine::LogType type) const {
        std::vector<engine::LogEntry> out;
        for (const auto& e : entries)
            if (e.type == type) out.push_back(e);
        return out;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : Of(engine::LogType::Error)) out.push_back(e.message);
        return out;
    }
    void Clear() { entries.clear(); }

    std::vector<engine::LogEntry> entries;

private:
    int id_ = 0;
};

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
