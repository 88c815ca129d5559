// The largest image the engine will make. Every importer refuses a file that claims more,
// so that a few header bytes can never ask for gigabytes, and sizes are computed in 64 bits
// so that no product wraps.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Quor::Image {

constexpr int64_t MAX_IMAGE_SIDE = 16384;
constexpr uint64_t MAX_IMAGE_BYTES = uint64_t(256) << 20;
// The largest image file read: the largest image as an ASCII grey map takes about four
// bytes a sample, and the binary formats take less than that.
constexpr uint64_t MAX_IMAGE_FILE_BYTES = 4 * MAX_IMAGE_BYTES;
// The longest word of an ASCII grey map: its numbers have a few digits, a comment is no word.
constexpr size_t MAX_PGM_TOKEN_LENGTH = 256;

// True when a width x height image of that many bytes a pixel may be made: both sides
// from 1 to MAX_IMAGE_SIDE, and no more than MAX_IMAGE_BYTES in all.
inline bool isImageSizeAllowed(int64_t width, int64_t height, uint32_t bytesPerPixel) {
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        return false;
    return uint64_t(width) * uint64_t(height) * bytesPerPixel <= MAX_IMAGE_BYTES;
}

} // namespace Quor::Image
