/*
 * Converts pixels between formats in three layers: convertRect splits a rectangle into runs,
 * convertRun steps through the pixels of a run, and convertPixel does the arithmetic for one. A
 * concrete converter supplies at least the last layer, while the identity converter also replaces
 * the run with a block copy. The pixel sizes in the two stored descriptions drive all the
 * stepping, so both are looked up before a converter exists.
 */
#include "engine/image/ColorConverter.h"

#include "engine/image/PixelFormatRegistry.h"
#include "engine/std/ErrorCode.h"

#include <cstring>

namespace Quor::Image {

namespace {

// Throwing from within the constructor's initialiser list means that no converter is ever built
// around a missing description.
const PixelFormatDescription& describedOrThrow(uint32_t code, const PixelFormatRegistry& registry) {
    const PixelFormatDescription* description = registry.getDescription(code);
    if (!description)
        throw Std::BAD_VALUE;
    return *description;
}

// Copied bytewise because a destination inside a pixel run need not be aligned for a float.
void storeFloat(void* destination, double value) {
    const float f = static_cast<float>(value);
    std::memcpy(destination, &f, sizeof f);
}

} // namespace

ColorConverter::ColorConverter(uint32_t fromCode, uint32_t toCode,
                               const PixelFormatRegistry& registry)
    : from_(describedOrThrow(fromCode, registry)), to_(describedOrThrow(toCode, registry)) {}

ColorConverter::~ColorConverter() = default;

void ColorConverter::convertRect(const void* source, uint32_t sourcePitch, void* destination,
                                 uint32_t destinationPitch, uint32_t width, uint32_t rows) {
    const bool sourcePacked = sourcePitch == width || sourcePitch == 0;
    const bool destinationPacked = destinationPitch == width || destinationPitch == 0;
    // Without gaps on either side the rectangle is one long run. The count is multiplied as
    // size_t, not in 32 bits.
    if (sourcePacked && destinationPacked) {
        convertRun(source, destination, size_t(width) * rows);
        return;
    }
    if (sourcePitch < width || destinationPitch < width)
        throw Std::BAD_VALUE;
    auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    // Pitches become byte steps: a pitch of 128 at 3 bytes per pixel steps 384 bytes, so a width
    // of 100 converts 300 and skips 84.
    const size_t sourceStep = size_t(sourcePitch) * from_.bytesPerPixel;
    const size_t destinationStep = size_t(destinationPitch) * to_.bytesPerPixel;
    for (uint32_t row = 0; row < rows; ++row) {
        convertRun(from, to, width);
        from += sourceStep;
        to += destinationStep;
    }
}

void ColorConverter::convertRun(const void* source, void* destination, size_t count) {
    auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    for (size_t i = 0; i < count; ++i) {
        convertPixel(from, to);
        from += from_.bytesPerPixel;
        to += to_.bytesPerPixel;
    }
}

ColorConverter__R8G8B8_to_GREY32F::ColorConverter__R8G8B8_to_GREY32F(
    const PixelFormatRegistry& registry)
    : ColorConverter(FORMAT_R8G8B8, FORMAT_GREY32F, registry) {}

void ColorConverter__R8G8B8_to_GREY32F::convertPixel(const void* source, void* destination) {
    auto* rgb = static_cast<const uint8_t*>(source);
    // The channels weigh equally: pure red (255, 0, 0) gives 255 / 765, about 0.333, as pure green
    // does.
    storeFloat(destination, (double(rgb[0]) + rgb[1] + rgb[2]) / 765.0);
}

ColorConverter__GREY8_to_GREY32F::ColorConverter__GREY8_to_GREY32F(
    const PixelFormatRegistry& registry)
    : ColorConverter(FORMAT_GREY8, FORMAT_GREY32F, registry) {}

void ColorConverter__GREY8_to_GREY32F::convertPixel(const void* source, void* destination) {
    // Maps 0 to 0.0, 51 to 0.2 and 255 to 1.0.
    storeFloat(destination, *static_cast<const uint8_t*>(source) / 255.0);
}

ColorConverter__GREY16_to_GREY32F::ColorConverter__GREY16_to_GREY32F(
    const PixelFormatRegistry& registry)
    : ColorConverter(FORMAT_GREY16, FORMAT_GREY32F, registry) {}

void ColorConverter__GREY16_to_GREY32F::convertPixel(const void* source, void* destination) {
    auto* bytes = static_cast<const uint8_t*>(source);
    // The low byte comes first whatever the host's byte order: 0x34, 0x12 makes 0x1234, or 4660,
    // which is stored as about 0.071.
    const unsigned grey = bytes[0] | unsigned(bytes[1]) << 8;
    storeFloat(destination, grey / 65535.0);
}

ColorConverter__Identity::ColorConverter__Identity(uint32_t code,
                                                   const PixelFormatRegistry& registry)
    : ColorConverter(code, code, registry) {}

// convertRect works through this override too, so packed rectangles take a single memcpy and
// others one per row. Source and destination must not overlap.
void ColorConverter__Identity::convertRun(const void* source, void* destination, size_t count) {
    if (count > 0)
        std::memcpy(destination, source, count * from_.bytesPerPixel);
}

void ColorConverter__Identity::convertPixel(const void* source, void* destination) {
    std::memcpy(destination, source, from_.bytesPerPixel);
}

} // namespace Quor::Image
