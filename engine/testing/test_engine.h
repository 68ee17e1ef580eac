#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/engine.h"

namespace engine::testing {

// An engine for tests: a virtual clock stepped by hand, a seeded random generator, a fresh
// temporary data folder (stored settings included), an in-memory secure store and an `App`
// that only records the links it is asked to open.
// Nothing sleeps: engine time advances only through Step / RunFor / RunUntil. While I/O is in
// flight (a loopback peer must answer), RunUntil also yields briefly to the OS.
class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestEngine(uint32_t seed = 12345);
    ~TestEngine();

    Engine& engine() { return engine_; }
    const std::filesystem::path& dataFolder() const { return folder_.path; }
    void Step(float dt = kFrame) { engine_.Step(dt); }
    // Steps frames of `dt` until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float dt = kFrame);
    // Steps until `done` holds or `limitSeconds` of engine time passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float limitSeconds = 10.0f, float dt = kFrame);
    // For loopback tests: steps until `done`, giving a real peer up to `realSeconds` of wall
    // time to answer.
    bool RunUntilReal(const std::function<bool()>& done, double realSeconds = 10.0, float dt = kFrame);

private:
    // Declared before the engine so it is removed after the engine's objects are gone.
    struct TempFolder {
        TempFolder();
        ~TempFolder();
        std::filesystem::path path;
    };
    TempFolder folder_;
    Engine engine_;
};

}  // namespace engine::testing
