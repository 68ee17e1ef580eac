#pragma once

namespace game {

// The draws the game's rolls take. Rolls default to the engine's shared generator; tests hand in
// a scripted source to pin the exact values a rule sees.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [min, max): gives min when the bounds meet or cross.
    virtual int Range(int min, int max) = 0;
    // [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
    // [0, 1], both ends included.
    virtual float Value() = 0;
};

// The engine's shared generator behind the interface above.
RandomSource& EngineRandom();

}  // namespace game
