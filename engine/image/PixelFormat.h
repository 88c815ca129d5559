// The engine's pixel format codes and the record that describes one. Codes 0 and 1 are
// not used.
#pragma once
#include <cstdint>

namespace Quor::Image {

enum PixelFormatCode : uint32_t {
    FORMAT_R8G8B8 = 2,       // bytes red, green, blue
    FORMAT_R8G8B8A8 = 3,     // bytes red, green, blue, alpha
    FORMAT_R5G5B5A1 = 4,     // one 16-bit pixel: 5 bits each of red, green, blue, 1 of alpha
    FORMAT_GREY8_ALPHA8 = 5, // bytes grey, alpha
    FORMAT_GREY32F = 6,      // one float grey value
    FORMAT_GREY8 = 7,        // one grey byte
    FORMAT_GREY16 = 8,       // one little-endian u16 grey value
};

struct PixelFormatDescription {
    uint32_t code;
    uint32_t bytesPerPixel;
    uint32_t greyBits;
    uint32_t redBits;
    uint32_t greenBits;
    uint32_t blueBits;
    uint32_t alphaBits;
};

} // namespace Quor::Image
