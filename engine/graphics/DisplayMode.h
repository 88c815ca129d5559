// A display mode: the screen's size in pixels, its colour depth and its refresh rate.
#pragma once
#include <cstdint>

namespace Quor::Graphics {

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t refreshHz = 0; // 0 when the display doesn't say

    friend bool operator==(const DisplayMode& a, const DisplayMode& b) {
        return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
               a.refreshHz == b.refreshHz;
    }
    friend bool operator!=(const DisplayMode& a, const DisplayMode& b) { return !(a == b); }
};

} // namespace Quor::Graphics
