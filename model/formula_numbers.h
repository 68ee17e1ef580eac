#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// Nearest integer, halves to the even neighbour (the default rounding mode).
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// A value beyond the 32-bit range counts as the nearest end of the range; NaN counts as 0.
inline int32_t SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Nearest integer with halves to even, saturated to the 32-bit range.
inline int32_t RoundToIntHalfEven(double value) { return SaturatingToInt(RoundHalfEven(value)); }

}  // namespace game
