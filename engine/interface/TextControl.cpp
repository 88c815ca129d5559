/*
 * Keeps two results between draws: the text's measured extent and its place as an offset from the
 * bounds' min corner. A change of text or style measures and then aligns. A change of bounds only
 * aligns, because the extent doesn't depend on them. Drawing adds the stored offset to the current
 * bounds and asks the font manager only how many characters fit.
 */
#include "engine/interface/TextControl.h"

#include "engine/fonts/Font.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"

#include <algorithm>
#include <string_view>

namespace Quor::Interface {

namespace {
constexpr float DISABLED_BRIGHTNESS = 0.25f;
} // namespace

void ensureLineHeight(TBoundingBox<2, int>& box, const Fonts::FontManager* fonts,
                      const Fonts::TextStyle& style) {
    if (!box.valid || !fonts || fonts->getFontCount() == 0)
        return;
    const int line = fonts->getFont(style.getFont()).getVariant(0).getHeight();
    // Only the max edge moves: with a line of 16, a box from y 10 to 20 becomes 10 to 26.
    if (box.max[1] - box.min[1] < line) {
        box.max[1] = box.min[1] + line;
        box.validate();
    }
}

TextControl::TextControl(Desktop* desktop)
    : Component(desktop), Control(desktop), horizontalTextAlignment_(new JustifyText(false)),
      verticalTextAlignment_(new CenterText) {}

TextControl::~TextControl() = default;

Fonts::FontManager* TextControl::getFontManager() const {
    Graphics::RenderContext* context = getRenderContext();
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    return fonts && fonts->getFontCount() > 0 ? fonts : nullptr;
}

void TextControl::setTextStyle(const Fonts::TextStyle& style) {
    if (!(style != textStyle_))
        return;
    textStyle_ = style;
    onTextStyleChanged();
}

void TextControl::onTextStyleChanged() {
    // Setting the same bounds again runs ensureLineHeight with the new font. A taller font grows
    // the box, but a smaller one doesn't shrink it back. Alignment comes last because it reads
    // both the bounds and the new extent.
    setBounds(getBounds());
    layoutText();
    alignBoth();
}

void TextControl::setText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    layoutText();
    alignBoth();
}

void TextControl::layoutText() {
    // Without a font manager the extent stays invalid, and alignText then leaves the old position
    // alone.
    textExtent_.invalidate();
    if (Fonts::FontManager* fonts = getFontManager())
        fonts->getTextBounds(text_, textStyle_, textExtent_);
}

void TextControl::alignText(int axis, const TextAlignment& alignment) {
    // A copy is aligned, so textExtent_ stays as measured.
    TBoundingBox<2, int> box = textExtent_;
    if (!alignBoxOnAxis(box, getBounds(), alignment, axis))
        return;
    // With bounds starting at 100 and the box aligned to 104, 4 is stored.
    textPosition_[axis] = box.min[axis] - getBounds().min[axis];
}

void TextControl::alignBoth() {
    alignText(0, *horizontalTextAlignment_);
    alignText(1, *verticalTextAlignment_);
}

void TextControl::setBounds(const TBoundingBox<2, int>& bounds) {
    TBoundingBox<2, int> box = bounds;
    ensureLineHeight(box, getFontManager(), textStyle_);
    Control::setBounds(box);
}

void TextControl::onBoundsChanged() {
    Control::onBoundsChanged();
    alignBoth();
}

void TextControl::renderContent() {
    Fonts::FontManager* fonts = getFontManager();
    const TBoundingBox<2, int>& bounds = getBounds();
    if (!fonts || text_.empty() || !bounds.valid)
        return;
    // The dimming goes into a copy, so textStyle_ keeps its full colour for when the control is
    // enabled again.
    Fonts::TextStyle style = textStyle_;
    if (!isEnabled()) {
        const Vector4f& c = style.getColor();
        style.setColor(c[0] * DISABLED_BRIGHTNESS, c[1] * DISABLED_BRIGHTNESS,
                       c[2] * DISABLED_BRIGHTNESS);
    }
    const Vector2i position = bounds.min + textPosition_;
    // The fit is measured from where the text starts to the bounds' far edges, so the text
    // never runs past them.
    const Vector2i room(std::max(0, bounds.max[0] - position[0]),
                        std::max(0, bounds.max[1] - position[1]));
    const size_t fitting = fonts->getFittingLength(text_, style, room);
    fonts->drawText(std::string_view(text_).substr(0, std::min(fitting, text_.size())), position,
                    style);
}

} // namespace Quor::Interface
