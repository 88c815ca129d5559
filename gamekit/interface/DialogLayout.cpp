/*
 * Asks a component's render context for its font manager, and that manager for the dialogs' shared
 * font.
 */
#include "gamekit/interface/DialogLayout.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/Component.h"

namespace QuorGK::Interface {

Quor::Fonts::FontManager* fontManagerOf(const Quor::Interface::Component& component) {
    Quor::Graphics::RenderContext* context = component.getRenderContext();
    return context ? context->getFontManager().get() : nullptr;
}

int32_t loadDialogFont(const Quor::Interface::Component& component) {
    // loadFont gets this variable to fill in, so without a manager the default id is what comes
    // back.
    int32_t font = Quor::Fonts::TextStyle::DEFAULT_FONT;
    if (Quor::Fonts::FontManager* fonts = fontManagerOf(component))
        fonts->loadFont(font, Quor::Fonts::FontKey("Verdana", 18));
    return font;
}

} // namespace QuorGK::Interface
