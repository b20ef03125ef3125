/*
 * Holds float colours for arithmetic and byte colours for storage, with conversions between the
 * two. Sums, scales and blends treat alpha like the other channels and may leave 0..1; clamping
 * waits until ToColor32. The binary operators take a colour by value and run the matching compound
 * assignment on that copy, so the channel arithmetic is written once.
 */
#pragma once

// Linear RGBA colour with float channels (nominally 0..1), and the packed
// 8-bit form used for vertex colours and textures.

#include <cstdint>

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color{} equals black, not clear.
    float a = 1.0f;

    // Only declared here, because Color is incomplete inside its own body and cannot hold a
    // constexpr member of its own type; the values follow the struct.
    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;

    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // Perceived brightness (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    Color& operator*=(const Color& o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
    Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }

    // A t outside 0..1 extrapolates: a channel going from 0 to 1 reads 1.5 at t = 1.5.
    static Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Scalar::Clamp01(t));
    }

    bool operator==(const Color&) const = default;
};

// inline lets many source files include these definitions without clashing at link time.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

inline Color operator+(Color a, const Color& b) { return a += b; }
inline Color operator-(Color a, const Color& b) { return a -= b; }
inline Color operator*(Color a, const Color& b) { return a *= b; }
inline Color operator*(Color a, float s) { return a *= s; }
inline Color operator*(float s, Color a) { return a *= s; }
inline Color operator/(Color a, float s) { return a /= s; }

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

// Channels are clamped to 0..1 and rounded to the nearest step of 1/255.
inline std::uint8_t ToByteChannel(float c) {
    // The clamp must come before the cast: 1.2 would scale to 306, which does not fit a byte. In
    // range, 0.25 gives 63.75 and so 64.
    return static_cast<std::uint8_t>(Scalar::RoundToInt(Scalar::Clamp01(c) * 255.0f));
}

inline Color32 ToColor32(const Color& c) {
    return {ToByteChannel(c.r), ToByteChannel(c.g), ToByteChannel(c.b), ToByteChannel(c.a)};
}

// Dividing by 255 maps a full byte to exactly 1, and ToColor32 turns the result back into the same
// bytes.
inline Color ToColor(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine
