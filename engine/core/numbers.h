#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

// Float to integer without undefined behaviour: NaN gives 0, values beyond the integer's range
// give its maximum or minimum, everything else is truncated toward zero.
template <std::integral I, std::floating_point F>
constexpr I SaturatingCast(F value) {
    if (value != value) return 0;  // NaN
    // The limits as F may round up (INT_MAX as float is 2^31), so compare against the exact
    // power-of-two bounds: max + 1 and min are both powers of two and exact in every F.
    constexpr F kUpper = static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F(2);
    constexpr F kLower = static_cast<F>(std::numeric_limits<I>::min());
    if (value >= kUpper) return std::numeric_limits<I>::max();
    if (value < kLower) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

// The formulas' "nearest integer, halves to the even neighbour". std::nearbyint follows the
// current rounding mode, which the game never changes from round-to-nearest-even.
inline int RoundHalfEven(float value) { return SaturatingCast<int>(std::nearbyint(value)); }
inline int RoundHalfEven(double value) { return SaturatingCast<int>(std::nearbyint(value)); }
inline int64_t RoundHalfEvenToInt64(double value) {
    return SaturatingCast<int64_t>(std::nearbyint(value));
}

inline int FloorToInt(float value) { return SaturatingCast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return SaturatingCast<int>(std::ceil(value)); }

// Single-precision value kept in [min, max].
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

}  // namespace engine
