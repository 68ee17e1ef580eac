#pragma once
#include <cstdint>
#include <string>

namespace engine {

// xorshift128 generator with our own distributions, so that a seed replays the same draws
// on every platform and standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint32_t seed);
    uint32_t NextUInt();
    // [min, max): gives min when the bounds meet or cross.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    // [0, 1), for code that wants a half-open double.
    double NextDouble();

private:
    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// The one generator the whole process shares, for every draw that needs no stream of its own;
// seeding it (InitState) replays those draws.
class Random {
public:
    static void InitState(uint32_t seed) { Generator().SetSeed(seed); }
    static int Range(int min, int max) { return Generator().Range(min, max); }
    static float Range(float min, float max) { return Generator().Range(min, max); }
    static float Value() { return Generator().Value(); }
    static RandomGenerator& Generator();
};

// A second, general-purpose generator (seeded from the clock unless given a seed).
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(uint32_t seed) : gen_(seed) {}
    // [min, max): gives min when the bounds meet or cross.
    int Next(int min, int max) { return gen_.Range(min, max); }
    int Next(int max) { return gen_.Range(0, max); }
    double NextDouble() { return gen_.NextDouble(); }

private:
    RandomGenerator gen_;
};

// 128 random bits as 32 lowercase hexadecimal digits, no dashes.
std::string NewGuid();

}  // namespace engine
