/*
 * Gives the in-game texts their common look and their line of name and count. The look is put on a
 * control in one call, while the line is a new string at each call. The count comes in as a
 * pointer to a Scoreboard method, so one function can serve different counts.
 */
#include "game/hud/InGameText.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "game/config/Player.h"
#include "game/hud/Scoreboard.h"

#include <cstdio>

namespace Vantor::Interface {

Quor::Vector4f playerColour(int32_t player) {
    if (player == 0)
        return Quor::Vector4f(0.97f, 0.1f, 0.0f, 1.0f);
    if (player == 1)
        return Quor::Vector4f(0.0f, 0.1f, 0.97f, 1.0f);
    return Quor::Vector4f(0.0f, 1.0f, 0.0f, 1.0f);
}

void styleInGameText(Quor::Interface::TextControl& text, const Quor::Vector4f& colour,
                     uint32_t fontSize, uint32_t outline, const Quor::Vector2i& position,
                     const Quor::Vector2i& size) {
    // Starts from the control's own style, so whatever is not set here stays, including the font
    // when there is no font manager.
    Quor::Fonts::TextStyle style = text.getTextStyle();
    style.setColor(colour);
    Quor::Graphics::RenderContext* context = text.getRenderContext();
    if (Quor::Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr) {
        int32_t id = Quor::Fonts::TextStyle::DEFAULT_FONT;
        fonts->loadFont(id, Quor::Fonts::FontKey("Garamond", fontSize, true, true, false, outline));
        style.setFont(id);
    }
    text.setFrameVisible(false);
    text.setTextStyle(style);
    text.setBounds(Quor::BoundingBox2i(position, position + size));
}

std::string playerLine(const Scoreboard* rules, int32_t player,
                       int32_t (Scoreboard::*count)(uint32_t player) const) {
    // Tested before the rules are asked for anything about the player, so the casts below only see
    // numbers that are in range.
    if (!rules || player < 0 || uint32_t(player) >= rules->getNumPlayers())
        return "<No Player>";
    const Entities::Player* who = rules->getPlayerHandle(uint32_t(player)).get();
    char number[32];
    // The buffer is ample: the colon, the space, the longest count (-2147483648) and the
    // terminator take 14 characters.
    std::snprintf(number, sizeof number, ": %i", (rules->*count)(uint32_t(player)));
    // A valid number whose handle gives no player leaves the name empty, as in ": 3".
    return (who ? who->getName() : std::string()) + number;
}

} // namespace Vantor::Interface
