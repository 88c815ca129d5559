// Floating-point colours for painting, and the small shaping functions the painters share.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/formats/Image.h"

namespace Tools::MakeData {

// Channels are nominally 0 to 1, but the arithmetic never clamps them, so sums and products may
// stray outside until toByte.
struct Colour {
    double r = 0, g = 0, b = 0;
};

inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator-(Colour a, Colour b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Colour operator*(Colour a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Colour operator*(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// t is not clamped: beyond 0 to 1 the result runs past a or b.
inline Colour mix(Colour a, Colour b, double t) { return a + (b - a) * t; }

// A colour from 0-255 channel values.
inline Colour rgb(double r, double g, double b) { return {r / 255.0, g / 255.0, b / 255.0}; }

inline double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// The edges must differ, since their difference is the divisor. With edges 0 and 24, x = 6 gives t
// = 0.25 and 0.15625.
inline double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Clamping first keeps the cast in range; 0.5 becomes 127.5, rounded to 128.
inline std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0));
}

inline Formats::Rgb toRgb(Colour c) { return {toByte(c.r), toByte(c.g), toByte(c.b)}; }

} // namespace Tools::MakeData
