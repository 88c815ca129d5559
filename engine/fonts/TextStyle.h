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
    explicit TextStyle(int32_t fontId) : font_(fontId) {}
    explicit TextStyle(const Vector4f& rgba) : color_(rgba) {}

    int32_t getFont() const { return font_; }
    void setFont(int32_t fontId) { font_ = fontId; }
    const Vector4f& getColor() const { return color_; }
    // Alpha is kept.
    void setColor(float red, float green, float blue) {
        color_[0] = red;
        color_[1] = green;
        color_[2] = blue;
    }
    void setColor(const Vector4f& rgba) { color_ = rgba; }
    void setAlpha(float alpha) { color_[3] = alpha; }

    // The layout index: 1 for top-to-bottom text, 0 for left-to-right text.
    int getVariantIndex() const { return vertical_ ? 1 : 0; }
    // The cross axis of the layout.
    int getCrossIndex() const { return vertical_ ? 0 : 1; }
    bool isVertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    // Tight: measured and placed by the glyphs' own extent across the line.
    bool isTight() const { return tight_; }
    void setTight(bool value) { tight_ = value; }

    bool operator!=(const TextStyle& other) const {
        return font_ != other.font_ || color_[0] != other.color_[0] ||
               color_[1] != other.color_[1] || color_[2] != other.color_[2] ||
               color_[3] != other.color_[3] || vertical_ != other.vertical_ ||
               tight_ != other.tight_;
    }
    bool operator==(const TextStyle& other) const { return !(*this != other); }

private:
    int32_t font_ = DEFAULT_FONT;
    Vector4f color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool vertical_ = false;
    bool tight_ = false;
};

} // namespace Quor::Fonts
