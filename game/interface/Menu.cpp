/*
 * Builds the entire menu in the constructor: the size follows from the number of buttons, one font
 * is loaded for all of them, and each button takes its label and id from the same index of the two
 * tables. The tables must hold at least count entries.
 */
#include "game/interface/Menu.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/TextButton.h"

namespace Vantor::Interface {

using Quor::TBoundingBox;
using Quor::Vector2i;

Menu::Menu(Quor::Interface::ParentWindow* parent, const char* const* labels, const int* ids,
           int count)
    : Component(parent->getDesktop()), NestingDialog(parent->getDesktop()) {
    setAcceptKey(Quor::Input::KeyEnumeration::UNKNOWN);
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(WIDTH, heightFor(count))));

    // Stays the default font when there is no render context or font manager.
    int32_t font = Quor::Fonts::TextStyle::DEFAULT_FONT;
    if (Quor::Graphics::RenderContext* context = getRenderContext())
        if (auto fonts = context->getFontManager())
            fonts->loadFont(font, Quor::Fonts::FontKey("Verdana", FONT_SIZE));

    for (int i = 0; i < count; ++i) {
        auto* button = new Quor::Interface::TextButton(getDesktop());
        const Vector2i corner(MARGIN_X, MARGIN_Y + BUTTON_PITCH * i);
        button->setBounds(
            TBoundingBox<2, int>(corner, corner + Vector2i(BUTTON_WIDTH, BUTTON_HEIGHT)));
        button->setLabel(labels[i]);
        Quor::Fonts::TextStyle style = button->getTextStyle();
        style.setFont(font);
        button->setTextStyle(style);
        button->setId(ids[i]);
        addControl(button);
    }
    // Done last, so the parent receives a menu that already has its size and buttons.
    parent->addChild(this, Quor::Interface::ParentWindow::FRONT);
}

// The gap between buttons, 70 - 50, equals the margin of 20, so the column ends evenly: four
// buttons give 300, the last one spans 230 to 280, and 20 remain below.
int Menu::heightFor(int count) {
    return count > 0 ? BUTTON_PITCH * count + MARGIN_Y : 2 * MARGIN_Y;
}

} // namespace Vantor::Interface
