// What the dialogs of the kit and the game share in laying out their controls: "Verdana" at
// size 18, the font of their buttons and labels.
#pragma once
#include "engine/fonts/TextStyle.h"

#include <cstdint>

namespace Quor::Fonts {
class FontManager;
}
namespace Quor::Interface {
class Component;
}

namespace QuorGK::Interface {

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

} // namespace QuorGK::Interface
