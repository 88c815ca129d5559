#include "game/interface/CreditDialog.h"

#include "engine/fonts/FontManager.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextAlignment.h"
#include "engine/interface/TextButton.h"
#include "gamekit/interface/DialogLayout.h"

#include <algorithm>

namespace Vantor::Interface {

using Quor::TBoundingBox;
using Quor::Vector2i;
using QuorGK::Interface::fontManagerOf;
using QuorGK::Interface::loadDialogFont;
using QuorGK::Interface::setFont;

namespace {

// The project has no web site and no e-mail address of its own, so the lines that would
// give them are left out. The year is that of the FreeType release the game is built with
// (2.12.1), as FreeType's licence asks; the copyright sign in UTF-8, as every text reaches the
// fonts.
const std::vector<CreditDialog::Line> LINES = {
    {"Vantor ", 3},
    {"is brought to you by ", 16},
    {"Engine Programming and Level Design: ", 3},
    {"The Vantor developers ", 16},
    {"Physics Programming, Game Design, Level Design, 'Art', and 'Audio': ", 3},
    {"The Vantor developers ", 16},
    {"Skies and most backgrounds created with Terragen ", 16},
    {"XML Loading performed with Apache Xerces ", 16},
    {"3D Modeling done with Blender ", 16},
    {"Portions of this software are copyright \xC2\xA9 2022 The FreeType Project ", 3},
    {"(www.freetype.org). All rights reserved. ", 16},
};

int widthOf(const TBoundingBox<2, int>& box) { return box.valid ? box.max[0] - box.min[0] : 0; }
int heightOf(const TBoundingBox<2, int>& box) { return box.valid ? box.max[1] - box.min[1] : 0; }

} // namespace

const std::vector<CreditDialog::Line>& CreditDialog::lines() { return LINES; }

CreditDialog::CreditDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop) {
    setBackgroundColour(0.0f, 0.0f, 0.0f);
    const int32_t font = loadDialogFont(*this);
    const Quor::Fonts::TextStyle style(font);

    // Every line measured; the widest sets the width, and its height every line's share of
    // the content's height.
    std::vector<TBoundingBox<2, int>> boxes(LINES.size());
    if (Quor::Fonts::FontManager* fonts = fontManagerOf(*this))
        for (size_t i = 0; i < LINES.size(); ++i)
            fonts->getTextBounds(LINES[i].text, style, boxes[i]);
    int widest = 0;
    int widestHeight = 0;
    for (const TBoundingBox<2, int>& box : boxes)
        if (widthOf(box) > widest) {
            widest = widthOf(box);
            widestHeight = heightOf(box);
        }
    const int width = widest + WIDTH_MARGIN;
    int contentHeight = 60;
    for (const Line& line : LINES)
        contentHeight += line.spacing + widestHeight;
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(width, contentHeight + 35)));

    setFont(*addOkButton(Vector2i((width - 90) / 2, contentHeight - 10)), font);

    int top = FIRST_TOP;
    for (size_t i = 0; i < LINES.size(); ++i) {
        const int lineWidth = widthOf(boxes[i]);
        const int lineHeight = heightOf(boxes[i]);
        if (i > 0)
            top += LINES[i - 1].spacing + lineHeight;
        const int left = (width - lineWidth) / 2;
        auto* text = new Quor::Interface::StaticText(getDesktop(), LINES[i].text);
        setFont(*text, font);
        // A text control starts its text a margin in from its left edge: the margin goes to
        // the left, so the text stands where it is placed and shows whole.
        text->setBounds(
            TBoundingBox<2, int>(Vector2i(left - Quor::Interface::JustifyText::MARGIN, top),
                                 Vector2i(left + lineWidth, top + lineHeight)));
        addControl(text);
    }
}

} // namespace Vantor::Interface
