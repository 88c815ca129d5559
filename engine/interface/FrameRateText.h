// The engine's frame rate as a text, shown in developer mode in its own font.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/Control.h"

#include <string>

namespace Quor::Fonts {
class FontManager;
}

namespace Quor::Interface {

class FrameRateText : public Control {
public:
    // Loads its font through the desktop's render context; without one it keeps the
    // default font. The bounds start at the position, 65 wide and one line high.
    FrameRateText(Desktop* desktop, const Vector2i& position);

    // "%.0ffps" of the engine's frame rate.
    std::string getText() const;
    const Fonts::TextStyle& getTextStyle() const { return style_; }

    // Never lower than the font's line.
    void setBounds(const TBoundingBox<2, int>& bounds) override;
    // Draws the text at the bounds' corner, cut to the characters that fit in them.
    void renderContent() override;

private:
    Fonts::FontManager* getFontManager() const;

    Fonts::TextStyle style_;
};

} // namespace Quor::Interface
