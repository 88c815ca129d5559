// Reading back what the current OpenGL context drew: one pixel, or a block of them from the
// bottom-left corner. Window coordinates, (0, 0) the bottom-left pixel.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace QuorTest {

using Rgb = std::array<int, 3>;
using Rgba = std::array<int, 4>;

inline Rgba rgbaAt(int x, int y) {
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

inline Rgb rgbAt(int x, int y) {
    const Rgba p = rgbaAt(x, y);
    return {p[0], p[1], p[2]};
}

// Success when red, green and blue are each within tolerance of the expected colour; else
// the colour found.
inline ::testing::AssertionResult nearColour(const Rgb& actual, const Rgb& expected,
                                             int tolerance = 6) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ")";
    return ::testing::AssertionSuccess();
}

// The width x height pixels at the bottom left, four bytes each (red, green, blue, alpha),
// rows from the bottom unless the top row is asked for first.
inline std::vector<unsigned char> readPixels(int width, int height, bool topRowFirst = false) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (topRowFirst)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                             pixels.end() - (y + 1) * row);
    return pixels;
}

} // namespace QuorTest
