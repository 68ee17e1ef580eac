#pragma once
// Running room operations to their end from a test: the task is awaited by a collector while the
// test engine steps frames (and the loopback peer gets real time to answer).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/rooms/room_error.h"
#include "engine/testing/test_engine.h"

namespace roomtest {

template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::optional<engine::RoomError> error;
};

template <class T>
engine::Task<> Collect(engine::Task<T> task, std::shared_ptr<Outcome<T>> out) {
    try {
        out->value.emplace(co_await std::move(task));
    } catch (const engine::RoomError& e) {
        out->error.emplace(e);
    }
    out->done = true;
}

inline engine::Task<> CollectVoid(engine::Task<> task, std::shared_ptr<Outcome<bool>> out) {
    try {
        co_await std::move(task);
        out->value.emplace(true);
    } catch (const engine::RoomError& e) {
        out->error.emplace(e);
    }
    out->done = true;
}

template <class T>
std::shared_ptr<Outcome<T>> Await(engine::testing::TestEngine& te, engine::Task<T> task, double seconds = 10.0) {
    auto out = std::make_shared<Outcome<T>>();
    engine::Task<> collector = Collect(std::move(task), out);
    te.RunUntilReal([&] { return out->done; }, seconds);
    return out;
}

inline std::shared_ptr<Outcome<bool>> Await(engine::testing::TestEngine& te, engine::Task<> task, double seconds = 10.0) {
    auto out = std::make_shared<Outcome<bool>>();
    engine::Task<> collector = CollectVoid(std::move(task), out);
    te.RunUntilReal([&] { return out->done; }, seconds);
    return out;
}

}  // namespace roomtest
