/*
 * Small value types for points, vectors and colours, whose operators work component by component
 * and return a new value, leaving both operands as they were.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Exact float comparison with no tolerance, so two positions computed by different routes may
    // differ by rounding alone.
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 One() { return {1, 1, 1}; }
    Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3, Vec3) = default;
};

/// A colour with components in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    /// From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // Each byte is shifted down, masked and scaled: 0xff8000 gives r = 255/255 = 1, g =
        // 128/255 (about 0.502) and b = 0. Bits above the low 24 are dropped; alpha is not
        // clamped.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    friend bool operator==(Color, Color) = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

} // namespace engine
