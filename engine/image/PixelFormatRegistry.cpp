/*
 * Fills two maps at construction: format codes to descriptions, and ordered pairs of codes to the
 * converters the registry owns. Lookups only search these maps and hand out pointers into them,
 * valid as long as the registry lives.
 */
#include "engine/image/PixelFormatRegistry.h"

namespace Quor::Image {

namespace {

// code, bytes per pixel, grey, red, green, blue, alpha bits
constexpr PixelFormatDescription FORMATS[] = {
    {FORMAT_R8G8B8, 3, 0, 8, 8, 8, 0},   {FORMAT_R8G8B8A8, 4, 0, 8, 8, 8, 8},
    {FORMAT_R5G5B5A1, 2, 0, 5, 5, 5, 1}, {FORMAT_GREY8_ALPHA8, 2, 8, 0, 0, 0, 8},
    {FORMAT_GREY32F, 4, 32, 0, 0, 0, 0}, {FORMAT_GREY8, 1, 8, 0, 0, 0, 0},
    {FORMAT_GREY16, 2, 16, 0, 0, 0, 0},
};

} // namespace

PixelFormatRegistry::PixelFormatRegistry() {
    for (const PixelFormatDescription& format : FORMATS)
        formats_[format.code] = format;
    addConverter(std::make_unique<ColorConverter__R8G8B8_to_GREY32F>(*this));
    addConverter(std::make_unique<ColorConverter__GREY8_to_GREY32F>(*this));
    addConverter(std::make_unique<ColorConverter__GREY16_to_GREY32F>(*this));
    // Relies on the codes running from 2 to 8 without a gap; a code added after FORMAT_GREY16
    // needs a new upper bound here.
    for (uint32_t code = FORMAT_R8G8B8; code <= FORMAT_GREY16; ++code)
        addConverter(std::make_unique<ColorConverter__Identity>(code, *this));
}

PixelFormatRegistry::~PixelFormatRegistry() = default;

void PixelFormatRegistry::addConverter(std::unique_ptr<ColorConverter> converter) {
    // The key is read before the move empties the pointer; a second converter for the same pair
    // would replace and destroy the first.
    const std::pair<uint32_t, uint32_t> key(converter->getFrom().code, converter->getTo().code);
    converters_[key] = std::move(converter);
}

const PixelFormatDescription* PixelFormatRegistry::getDescription(uint32_t code) const {
    auto found = formats_.find(code);
    return found == formats_.end() ? nullptr : &found->second;
}

ColorConverter* PixelFormatRegistry::getConverter(uint32_t fromCode, uint32_t toCode) const {
    // Direction matters: {7, 6} finds a converter, {6, 7} gives null.
    auto found = converters_.find({fromCode, toCode});
    return found == converters_.end() ? nullptr : found->second.get();
}

PixelFormatRegistry& thePixelFormatRegistry() {
    static PixelFormatRegistry registry;
    return registry;
}

} // namespace Quor::Image
