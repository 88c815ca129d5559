/*
 * Shows a text of any length in a dialog of fixed width. The text is first broken into lines,
 * their number then sets the height, and only after that can the button and the text controls be
 * placed.
 */
#include "game/interface/NoticeDialog.h"

#include "engine/fonts/FontManager.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextAlignment.h"
#include "engine/interface/TextButton.h"
#include "gamekit/interface/DialogLayout.h"
#include "gamekit/interface/InfoDialog.h"

namespace Vantor::Interface {

using Quor::TBoundingBox;
using Quor::Vector2i;
using QuorGK::Interface::fontManagerOf;
using QuorGK::Interface::loadDialogFont;
using QuorGK::Interface::setFont;

NoticeDialog::NoticeDialog(Quor::Interface::Desktop* desktop, const std::string& text)
    : Component(desktop), OkDialog(desktop) {
    // Nearly opaque: the menu behind would show through its text otherwise.
    setBackgroundColour(Quor::Interface::Colour(0.2f, 0.2f, 0.2f, 0.95f));
    const int32_t font = loadDialogFont(*this);
    const int textWidth = WIDTH - 2 * MARGIN;
    Quor::Fonts::FontManager* fonts = fontManagerOf(*this);
    // Used when there is no font manager or the sample cannot be measured.
    int lineHeight = 20;
    if (fonts) {
        TBoundingBox<2, int> box;
        // The sample has a tall letter and one reaching below the baseline, so its height serves
        // for all lines.
        fonts->getTextBounds("Ag", Quor::Fonts::TextStyle(font), box);
        if (box.valid)
            lineHeight = box.max[1] - box.min[1];
    }
    std::string rest = text;
    while (!rest.empty()) {
        size_t cut =
            fonts ? QuorGK::Interface::InfoDialog::computeLineBreak(rest, *fonts, font, textWidth)
                  : rest.size();
        // A cut of 0 would take nothing off the rest and the loop would never end, so the whole
        // rest becomes one line.
        if (cut == 0)
            cut = rest.size();
        lines_.push_back(rest.substr(0, cut));
        // Drops the spaces at the break, so the next line does not begin with them; if only spaces
        // remain, the rest is emptied and the loop ends.
        const size_t next = rest.find_first_not_of(' ', cut);
        rest.erase(0, next == std::string::npos ? rest.size() : next);
    }

    // Each line brings a gap, and one is taken off again because gaps stand only between lines.
    // The margin below the text is included, so the button can start exactly at this height.
    const int contentHeight =
        MARGIN + int(lines_.size()) * (lineHeight + LINE_GAP) - LINE_GAP + MARGIN;
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0),
                                   Vector2i(WIDTH, contentHeight + BUTTON_HEIGHT + MARGIN)));
    setFont(*addOkButton(Vector2i((WIDTH - BUTTON_WIDTH) / 2, contentHeight)), font);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const int top = MARGIN + int(i) * (lineHeight + LINE_GAP);
        auto* line = new Quor::Interface::StaticText(getDesktop(), lines_[i]);
        setFont(*line, font);
        // A text control starts its text a margin in from its left edge.
        line->setBounds(
            TBoundingBox<2, int>(Vector2i(MARGIN - Quor::Interface::JustifyText::MARGIN, top),
                                 Vector2i(WIDTH - MARGIN, top + lineHeight)));
        addControl(line);
    }
}

} // namespace Vantor::Interface
