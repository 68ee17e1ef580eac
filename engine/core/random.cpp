/*
 * Steps a four-word xorshift state and derives each integer, float and double draw from NextUInt,
 * so every kind of draw advances the same sequence. NewGuid has its own engine and leaves seeded
 * sequences undisturbed.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {

void RandomGenerator::SetSeed(uint32_t seed) {
    // Same seeding as the classic Mersenne-style initialiser so nearby seeds diverge quickly.
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int. Range(5, 8) has span 3, so a draw of
    // 10 gives 5 + 1 = 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::Value() {
    // The low 23 bits reach at most 8388607, which float holds exactly, so 1.0 itself can come
    // out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float min, float max) {
    float t = Value();
    return min + (max - min) * t;
}

double RandomGenerator::NextDouble() {
    uint64_t bits = (static_cast<uint64_t>(NextUInt()) << 21) ^ NextUInt();
    // The masked value is at most 2^53 - 1, exact in a double, so the quotient stays below 1.
    return static_cast<double>(bits & ((1ull << 53) - 1)) / static_cast<double>(1ull << 53);
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

SystemRandom::SystemRandom()
    : gen_(static_cast<uint32_t>(std::random_device{}())) {}

std::string NewGuid() {
    static std::mt19937_64 source{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    uint64_t a = source(), b = source();
    for (int i = 0; i < 16; ++i) {
        out[i] = digits[(a >> (i * 4)) & 0xF];
        out[16 + i] = digits[(b >> (i * 4)) & 0xF];
    }
    return out;
}

}  // namespace engine
