// What each pixel format is and how to convert between formats. One registry serves the
// whole program (the engine hands it out); it exists without an engine, so images can be
// made and read in any context.
#pragma once
#include "engine/image/ColorConverter.h"
#include "engine/image/PixelFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace Quor::Image {

class PixelFormatRegistry {
public:
    // The descriptions of codes 2 to 8, the converters to float grey from 2, 7 and 8, and
    // an identity converter for each code.
    PixelFormatRegistry();
    ~PixelFormatRegistry();
    PixelFormatRegistry(const PixelFormatRegistry&) = delete;
    PixelFormatRegistry& operator=(const PixelFormatRegistry&) = delete;

    // Null for a code that isn't described.
    const PixelFormatDescription* getDescription(uint32_t code) const;
    // Null when no converter exists for the pair.
    ColorConverter* getConverter(uint32_t fromCode, uint32_t toCode) const;

private:
    void addConverter(std::unique_ptr<ColorConverter> converter);

    std::map<uint32_t, PixelFormatDescription> formats_;
    std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<ColorConverter>> converters_;
};

// The program's registry, made on first use.
PixelFormatRegistry& thePixelFormatRegistry();

} // namespace Quor::Image
