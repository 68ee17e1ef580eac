#include "engine/testing/test_engine.h"

#include <chrono>
#include <thread>

#include "engine/core/io_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine::testing {

TestEngine::TestEngine(uint32_t seed) { Random::InitState(seed); }

TestEngine::~TestEngine() = default;

void TestEngine::RunFor(float seconds, float dt) {
    double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end) engine_.Step(dt);
}

bool TestEngine::RunUntil(const std::function<bool()>& done, float limitSeconds, float dt) {
    double end = Time::unscaledTime() + limitSeconds;
    while (!done()) {
        if (Time::unscaledTime() >= end) return false;
        engine_.Step(dt);
        if (IoInFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool TestEngine::RunUntilReal(const std::function<bool()>& done, double realSeconds, float dt) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine_.Step(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

}  // namespace engine::testing
