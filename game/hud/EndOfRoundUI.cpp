/*
 * Builds the whole table in the constructor: it collects the score messages, places the box and
 * adds the rows through addRow, which measures each text to centre it. The rules are read only
 * there and no pointer to them is kept, so later changes in the score do not show.
 */
#include "game/hud/EndOfRoundUI.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/StaticText.h"
#include "game/hud/Scoreboard.h"

namespace Vantor::Interface {

namespace {

// The height of the application window's bounds; 0 without a window or valid bounds.
int appWindowHeight() {
    Engine* engine = Engine::getInstance();
    auto* application =
        dynamic_cast<Quor::Base::BasicApplication*>(engine ? engine->getApplication() : nullptr);
    Quor::Base::BasicAppWindow* window = application ? application->getAppWindow() : nullptr;
    if (!window || !window->getBounds().isValid())
        return 0;
    return window->getBounds().max.y() - window->getBounds().min.y();
}

} // namespace

EndOfRoundUI::EndOfRoundUI(Quor::Interface::Desktop* desktop, const Scoreboard* rules)
    : Component(desktop), Dialog(desktop) {
    // No rules count as no players, which keeps the loop below from using the null pointer.
    const uint32_t players = rules ? rules->getNumPlayers() : 0;
    setBackgroundColour(1.0f, 0.5f, 0.0f);
    for (uint32_t p = 0; p < players; ++p) {
        std::string message;
        rules->getScoreMessage(p, message);
        lines_.push_back(message);
    }
    setCentredHorizontally(true);
    setCentredVertically(false);
    Quor::BoundingBox2i box(Quor::Vector2i(0, 20), Quor::Vector2i(WIDTH, BOTTOM));
    const int height = appWindowHeight();
    // A window lower than BOTTOM moves the box up by the difference: a height of 100 shifts it by
    // -20, from y 20 to 120 to y 0 to 100.
    if (height < BOTTOM)
        box.translate(Quor::Vector2i(0, height - BOTTOM));
    setBounds(box);

    // With two messages the three rows stand at 20, 40 and 60; with one, the two rows stand at 30
    // and 50. Messages after the second stay in lines_ but get no row.
    const bool two = players > 1;
    if (rules)
        addRow(rules->getResultText(), two ? 20 : 30);
    if (!lines_.empty())
        addRow(lines_[0], two ? 40 : 50);
    if (two)
        addRow(lines_[1], 60);
}

void EndOfRoundUI::addRow(const std::string& text, int y) {
    if (text.empty())
        return;
    // Measured in the default style, the one the row draws in.
    Quor::BoundingBox2i measured;
    Quor::Graphics::RenderContext* context = getRenderContext();
    Quor::Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    // Without a font to measure with, the box keeps its initial state and the sizes below fall
    // back to 0 if that is not valid.
    if (fonts && fonts->getFontCount() > 0)
        fonts->getTextBounds(text, Quor::Fonts::TextStyle(), measured);
    const int width = measured.isValid() ? measured.max.x() - measured.min.x() : 0;
    const int height = measured.isValid() ? measured.max.y() - measured.min.y() : 0;
    // The row is 4 wider than its text and is centred with that extra: a text 96 wide gives a row
    // of 100, from x 100 to 200 in the table's 300.
    const Quor::Vector2i corner((WIDTH - (width + 4)) / 2, y);
    auto* row = new Quor::Interface::StaticText(getDesktop());
    row->setBounds(Quor::BoundingBox2i(corner, corner + Quor::Vector2i(width + 4, height)));
    row->setText(text);
    addControl(row);
}

} // namespace Vantor::Interface
