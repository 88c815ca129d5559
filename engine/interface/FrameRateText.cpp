#include "engine/interface/FrameRateText.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"

#include <cstdio>

namespace Quor::Interface {

FrameRateText::FrameRateText(Desktop* desktop, const Vector2i& position)
    : Component(desktop), DynamicText(desktop) {
    Graphics::RenderContext* context = getRenderContext();
    if (Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr) {
        int32_t id = -1;
        fonts->loadFont(id, Fonts::FontKey("Garamond", 24, true, false, false, 0));
        Fonts::TextStyle style = getTextStyle();
        style.setFont(id);
        setTextStyle(style);
    }
    setBounds(TBoundingBox<2, int>(position, position + Vector2i(WIDTH, 1)));
}

void FrameRateText::getText(std::string& out) {
    Engine* engine = Engine::getInstance();
    char text[64];
    std::snprintf(text, sizeof text, "%.0ffps",
                  static_cast<double>(engine ? engine->getFrameRate() : 0.0f));
    out = text;
}

} // namespace Quor::Interface
