// Pixel conversion from one format to another. Converters are made by the pixel format
// registry, which keeps them; callers find them by (from, to) code.
#pragma once
#include "engine/image/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Quor::Image {

class PixelFormatRegistry;

class ColorConverter {
public:
    // Copies both descriptions from the registry; throws Std::BAD_VALUE for a code that it
    // doesn't describe.
    ColorConverter(uint32_t fromCode, uint32_t toCode, const PixelFormatRegistry& registry);
    virtual ~ColorConverter();
    ColorConverter(const ColorConverter&) = delete;
    ColorConverter& operator=(const ColorConverter&) = delete;

    // width x rows pixels; the pitches count pixels, 0 meaning "rows back to back". A
    // pitch below the width (other than 0) throws Std::BAD_VALUE.
    virtual void convertRect(const void* source, uint32_t sourcePitch, void* destination,
                             uint32_t destinationPitch, uint32_t width, uint32_t rows);
    // count pixels, each side advancing by its own format's pixel size.
    virtual void convertRun(const void* source, void* destination, size_t count);
    virtual void convertPixel(const void* source, void* destination) = 0;

    const PixelFormatDescription& getFrom() const { return from_; }
    const PixelFormatDescription& getTo() const { return to_; }

protected:
    PixelFormatDescription from_;
    PixelFormatDescription to_;
};

// (red + green + blue) / 765, so white is 1.0.
class ColorConverter__R8G8B8_to_GREY32F : public ColorConverter {
public:
    explicit ColorConverter__R8G8B8_to_GREY32F(const PixelFormatRegistry& registry);
    void convertPixel(const void* source, void* destination) override;
};

class ColorConverter__GREY8_to_GREY32F : public ColorConverter {
public:
    explicit ColorConverter__GREY8_to_GREY32F(const PixelFormatRegistry& registry);
    void convertPixel(const void* source, void* destination) override;
};

class ColorConverter__GREY16_to_GREY32F : public ColorConverter {
public:
    explicit ColorConverter__GREY16_to_GREY32F(const PixelFormatRegistry& registry);
    void convertPixel(const void* source, void* destination) override;
};

// Copies pixels of one format unchanged.
class ColorConverter__Identity : public ColorConverter {
public:
    ColorConverter__Identity(uint32_t code, const PixelFormatRegistry& registry);
    void convertRun(const void* source, void* destination, size_t count) override;
    void convertPixel(const void* source, void* destination) override;
};

} // namespace Quor::Image
