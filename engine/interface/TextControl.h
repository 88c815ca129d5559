// A control that shows one line of text inside its bounds: the text, its style, and two
// text alignments (the left edge with a margin across, the middle down) that place the
// measured text inside the bounds. Its bounds are never lower than one line of its font; a
// disabled control draws its text at a quarter of its brightness; a text longer than the
// control is cut to the characters that fit between its place and the bounds' far edges.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/Control.h"
#include "engine/interface/TextAlignment.h"

#include <memory>
#include <string>

namespace Quor::Fonts {
class FontManager;
}

namespace Quor::Interface {

class TextControl : public Control {
public:
    explicit TextControl(Desktop* desktop);
    ~TextControl() override;

    // ---- Virtual operations of its own, after the control's.

    virtual const Fonts::TextStyle& getTextStyle() const { return textStyle_; }
    // A style that differs is taken and onTextStyleChanged runs.
    virtual void setTextStyle(const Fonts::TextStyle& style);
    // The bounds again (the least height follows the font), then the text measured and
    // placed anew.
    virtual void onTextStyleChanged();

    // ---- Overrides.

    // A valid box lower than one line of the font grows downwards to that line.
    void setBounds(const TBoundingBox<2, int>& bounds) override;
    // Then the text is placed on both axes.
    void onBoundsChanged() override;
    void renderContent() override;

    // ---- The rest.

    // A text that differs is measured and placed; an equal one changes nothing.
    void setText(const std::string& text);
    const std::string& getCurrentText() const { return text_; }
    // Where the text box's min corner goes, from the bounds' min corner.
    const Vector2i& getTextPosition() const { return textPosition_; }
    // The text's measured box; invalid for an empty text.
    const TBoundingBox<2, int>& getTextExtent() const { return textExtent_; }
    const TextAlignment& getHorizontalTextAlignment() const { return *horizontalTextAlignment_; }
    const TextAlignment& getVerticalTextAlignment() const { return *verticalTextAlignment_; }

protected:
    // Measures the text in its style.
    void layoutText();
    // Places the measured text on one axis (0 x, 1 y); nothing while the text or the bounds
    // are invalid.
    void alignText(int axis, const TextAlignment& alignment);
    // The font manager of the desktop's render context when it holds a font; else none.
    Fonts::FontManager* getFontManager() const;

private:
    void alignBoth();

    std::string text_;
    TBoundingBox<2, int> textExtent_;
    Vector2i textPosition_{0, 0};
    Fonts::TextStyle textStyle_;
    std::unique_ptr<TextAlignment> horizontalTextAlignment_;
    std::unique_ptr<TextAlignment> verticalTextAlignment_;
};

// Stretches a valid box downwards to one line of the font of the style (its first layout,
// whatever the style's flags say); an invalid box, or a manager without fonts, leaves it.
void ensureLineHeight(TBoundingBox<2, int>& box, const Fonts::FontManager* fonts,
                      const Fonts::TextStyle& style);

} // namespace Quor::Interface
