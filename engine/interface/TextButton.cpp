/*
 * Draws a label centred on a raised button. The label's style decides both the least height that
 * setBounds asks for and the extent that measureLabel finds; renderContent turns that extent and
 * the bounds into the label's position. Without a font the button is still drawn, but with no
 * label.
 */
#include "engine/interface/TextButton.h"

#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/TextControl.h"

namespace Quor::Interface {

namespace {

Fonts::FontManager* fontsOf(const Component& component) {
    Graphics::RenderContext* context = component.getRenderContext();
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    return fonts && fonts->getFontCount() > 0 ? fonts : nullptr;
}

Vector2i sizeOf(const TBoundingBox<2, int>& box) {
    return box.valid ? box.max - box.min : Vector2i(0, 0);
}

} // namespace

TextButton::TextButton(Desktop* desktop) : Component(desktop), RaisedButton(desktop) {
    labelStyle_.setTight(true);
}

void TextButton::setTextStyle(const Fonts::TextStyle& style) {
    if (!(style != labelStyle_))
        return;
    labelStyle_ = style;
    // Runs the present bounds through the line height check again, which reads labelStyle_, so the
    // new style has to be stored first.
    setBounds(getBounds());
    measureLabel();
}

void TextButton::measureLabel() {
    // Cleared first, so no earlier extent survives when there are no fonts to measure with.
    labelExtent_.invalidate();
    if (Fonts::FontManager* fonts = fontsOf(*this))
        fonts->getTextBounds(label_, labelStyle_, labelExtent_);
}

void TextButton::setBounds(const TBoundingBox<2, int>& bounds) {
    TBoundingBox<2, int> box = bounds;
    ensureLineHeight(box, fontsOf(*this), labelStyle_);
    RaisedButton::setBounds(box);
}

void TextButton::renderContent() {
    RaisedButton::renderContent();
    Fonts::FontManager* fonts = fontsOf(*this);
    const TBoundingBox<2, int>& bounds = getBounds();
    if (!fonts || !bounds.valid)
        return;
    measureLabel();
    // Centred on both axes, the halves truncated toward zero.
    const Vector2i spare = sizeOf(bounds) - sizeOf(labelExtent_);
    // Bounds of 100 x 20 and a label of 41 x 12 give an offset of (29, 4).
    labelPosition_ = bounds.min + Vector2i(spare[0] / 2, spare[1] / 2);
    // A copy, so the colour for the enabled state never gets into labelStyle_.
    Fonts::TextStyle style = labelStyle_;
    if (isEnabled())
        style.setColor(1.0f, 1.0f, 1.0f);
    else
        style.setColor(0.25f, 0.25f, 0.25f);
    fonts->drawText(label_, labelPosition_, style);
}

} // namespace Quor::Interface
