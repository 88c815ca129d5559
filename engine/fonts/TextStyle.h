// How a text is drawn or measured: the font, the colour, and two layout flags.
#pragma once
#include <cstdint>
#include "engine/math/TVectorN.h"

namespace Quor::Fonts {

class TextStyle {
public:
    // Selects the font with the smallest id.
    static constexpr int32_t DEFAULT_FONT = -1;

    TextStyle() = default;
    explicit TextStyle(int32_t fontId) : font(fontId) {}
    explicit TextStyle(const Vector4f& rgba) : color(rgba) {}

    int32_t getFont() const { return font; }
    void setFont(int32_t fontId) { font = fontId; }
    const Vector4f& getColor() const { return color; }
    // Alpha is kept.
    void setColor(float red, float green, float blue) {
        color[0] = red;
        color[1] = green;
        color[2] = blue;
    }
    void setColor(const Vector4f& rgba) { color = rgba; }
    void setAlpha(float alpha) { color[3] = alpha; }

    // The layout index: 1 for top-to-bottom text, 0 for left-to-right text.
    int getVariantIndex() const { return vertical ? 1 : 0; }
    // The cross axis of the layout.
    int getCrossIndex() const { return vertical ? 0 : 1; }
    bool isVertical() const { return vertical; }
    void setVertical(bool value) { vertical = value; }
    // Tight: measured and placed by the glyphs' own extent across the line.
    bool isTight() const { return tight; }
    void setTight(bool value) { tight = value; }

    bool operator!=(const TextStyle& other) const {
        return font != other.font || color[0] != other.color[0] || color[1] != other.color[1] ||
               color[2] != other.color[2] || color[3] != other.color[3] ||
               vertical != other.vertical || tight != other.tight;
    }
    bool operator==(const TextStyle& other) const { return !(*this != other); }

private:
    int32_t font = DEFAULT_FONT;
    Vector4f color{1.0f, 1.0f, 1.0f, 1.0f};
    bool vertical = false;
    bool tight = false;
};

} // namespace Quor::Fonts
