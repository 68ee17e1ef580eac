/*
 * Small float value types for vectors and colours, passed by value and free of shared state.
 * Vector3 is also described to Boost.Describe, so generic code can enumerate its members at
 * compile time.
 */
#pragma once
#include <boost/describe/class.hpp>

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison without tolerance: values computed by different routes may differ in the
    // last bit and compare unequal, and a NaN component never compares equal.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // Leaving out z puts the point on the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // (1, 2, 3) and (4, 6, 3) differ by (-3, -4, 0), which gives 5.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// Records carry a position as {x, y, z}.
BOOST_DESCRIBE_STRUCT(Vector3, (), (x, y, z))

struct Color {
    // A default colour is opaque white, whereas default vectors are zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    // Channels are stored as given, without clamping to 0..1.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    // Differs from Black() only in alpha, so the two compare unequal.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
