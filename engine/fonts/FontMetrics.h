// The line extent of a font in one layout: how far its glyphs reach before and after the
// baseline across the line.
#pragma once
#include <cstdint>

namespace Quor::Fonts {

struct FontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t gap = 0; // always 0 in this program

    int32_t getHeight() const { return ascent + descent; }
    int32_t getLineSpacing() const { return ascent + descent + gap; }
};

} // namespace Quor::Fonts
