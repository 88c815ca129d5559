// Where a glyph sits in one layout (horizontal or vertical) relative to the pen, how far
// the pen moves after it, and the kerning before it by the preceding glyph.
#pragma once
#include <cstdint>
#include <map>
#include "engine/math/TVectorN.h"

namespace Quor::Fonts {

class GlyphVariant {
public:
    // The glyph image's top-left corner relative to the pen (y grows downwards).
    Vector2i offset;
    // Along the layout's direction.
    int32_t advance = 0;

    // The pen's adjustment before this glyph when the glyph with that index precedes it; 0
    // when none is known.
    int32_t getKerning(uint32_t previousGlyphIndex) const {
        auto found = kerning_.find(previousGlyphIndex);
        return found == kerning_.end() ? 0 : found->second;
    }
    // Whether the amount for that preceding glyph is known (0 included), and which it is.
    bool findKerning(uint32_t previousGlyphIndex, int32_t& amount) const {
        auto found = kerning_.find(previousGlyphIndex);
        if (found == kerning_.end())
            return false;
        amount = found->second;
        return true;
    }
    // Stores the amount; 0 is kept as known to be none.
    void setKerning(uint32_t previousGlyphIndex, int32_t amount) {
        kerning_[previousGlyphIndex] = amount;
    }

private:
    std::map<uint32_t, int32_t> kerning_;
};

} // namespace Quor::Fonts
