#include "engine/interface/FrameRateText.h"

#include "engine/base/Engine.h"
#include "engine/fonts/Font.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"

#include <cstdio>

namespace Quor::Interface {

FrameRateText::FrameRateText(Desktop* desktop, const Vector2i& position)
    : Component(desktop), Control(desktop) {
    if (Fonts::FontManager* fonts = getFontManager()) {
        int32_t id = -1;
        fonts->loadFont(id, Fonts::FontKey("Garamond", 24, true, false, false, 0));
        style_.setFont(id);
    }
    setBounds(TBoundingBox<2, int>(position, position + Vector2i(65, 1)));
}

Fonts::FontManager* FrameRateText::getFontManager() const {
    Graphics::RenderContext* context = getRenderContext();
    return context ? context->getFontManager().get() : nullptr;
}

std::string FrameRateText::getText() const {
    Engine* engine = Engine::getInstance();
    char text[64];
    std::snprintf(text, sizeof text, "%.0ffps",
                  static_cast<double>(engine ? engine->getFrameRate() : 0.0f));
    return text;
}

void FrameRateText::setBounds(const TBoundingBox<2, int>& bounds) {
    TBoundingBox<2, int> box = bounds;
    Fonts::FontManager* fonts = getFontManager();
    if (box.valid && fonts && fonts->getFontCount() > 0) {
        const int line = fonts->getFont(style_.getFont()).getVariant(0).getHeight();
        if (box.max[1] - box.min[1] < line) {
            box.max[1] = box.min[1] + line;
            box.validate();
        }
    }
    Control::setBounds(box);
}

void FrameRateText::renderContent() {
    Fonts::FontManager* fonts = getFontManager();
    const TBoundingBox<2, int>& bounds = getBounds();
    if (!fonts || fonts->getFontCount() == 0 || !bounds.valid)
        return;
    const std::string text = getText();
    const Vector2i room(bounds.max[0] - bounds.min[0], bounds.max[1] - bounds.min[1]);
    const size_t fitting = fonts->getFittingLength(text, style_, room);
    fonts->drawText(std::string_view(text).substr(0, fitting), bounds.min, style_);
}

} // namespace Quor::Interface
