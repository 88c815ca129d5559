// What the game's dialogs share in laying out their controls: rectangles from their corners,
// and "Verdana" at size 18, the font of their buttons and labels.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/math/TBoundingBox.h"

#include <cstdint>

namespace Quor::Fonts {
class FontManager;
}
namespace Quor::Interface {
class Component;
}

namespace Vantor::Interface {

// The rectangle from (x0, y0) to (x1, y1), the max corner exclusive.
inline Quor::TBoundingBox<2, int> rect(int x0, int y0, int x1, int y1) {
    return Quor::TBoundingBox<2, int>(Quor::Vector2i(x0, y0), Quor::Vector2i(x1, y1));
}

// The font manager of the component's render context; none without one.
Quor::Fonts::FontManager* fontManagerOf(const Quor::Interface::Component& component);

// The font's id, loaded on first use through the component's font manager; the default font
// (-1) without one.
int32_t loadDialogFont(const Quor::Interface::Component& component);

// The control's text style with the font put in (the colour and flags kept).
template <class TextHolder>
void setFont(TextHolder& control, int32_t font) {
    Quor::Fonts::TextStyle style = control.getTextStyle();
    style.setFont(font);
    control.setTextStyle(style);
}

} // namespace Vantor::Interface
