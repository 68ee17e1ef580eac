/*
 * Keeps one program-wide set of frame clock values behind static getters; outside code can change
 * only the time scale, while the friend Engine may write the rest.
 */
#pragma once
#include <cstdint>

namespace engine {

// Frame timing, as the game reads it. Values are those of the frame being stepped.
namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static float deltaTime() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    // The stored unscaledTime, not a fresh clock reading, so it moves only when that field is
    // written.
    static double realtimeSinceStartup() { return s_.unscaledTime; }
    static float timeScale() { return s_.timeScale; }
    // A negative scale becomes 0; 0 itself is accepted.
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s_.frameCount; }
    static constexpr float fixedDeltaTime() { return 0.02f; }

private:
    friend class Engine;
    using State = detail::TimeState;
    static inline State s_{};
};

}  // namespace engine
