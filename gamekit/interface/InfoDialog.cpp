/*
 * Holds a title and lines of text and turns them into text controls. A setter stores the new
 * content and marks it dirty; rebuild, called at once under automatic updating or else by the
 * owner, destroys the old controls and lays out new ones. Layout takes two passes, because a line
 * can be centred only when the widest one is known: the first wraps the text and stacks it
 * downwards, the second moves the lines sideways.
 */
#include "gamekit/interface/InfoDialog.h"
#include "gamekit/interface/TextMargin.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/StaticText.h"
#include "engine/std/StringUtils.h"

#include <algorithm>

namespace QuorGK::Interface {

using namespace Quor;
using Quor::Std::isWhitespace;

InfoDialog::InfoDialog(Quor::Interface::Desktop* desktop, bool autoUpdate)
    : Component(desktop), Dialog(desktop), autoUpdate_(autoUpdate) {
    setBackgroundColour(0.2f, 0.2f, 0.2f);
}

InfoDialog::~InfoDialog() = default;

void InfoDialog::setLines(const std::vector<std::string>& lines) {
    lines_ = lines;
    dirty_ = true;
    if (autoUpdate_)
        rebuild();
}

void InfoDialog::setTitle(const std::string& title) {
    if (title == title_)
        return;
    title_ = title;
    dirty_ = true;
    if (autoUpdate_)
        rebuild();
}

void InfoDialog::setAutoUpdate(bool autoUpdate) {
    if (autoUpdate == autoUpdate_)
        return;
    autoUpdate_ = autoUpdate;
    if (autoUpdate_ && dirty_)
        rebuild();
}

void InfoDialog::rebuild() {
    // The ids are used again from FIRST_ID on, so the old controls go before new ones take their
    // numbers.
    removeControls();
    layoutText();
    dirty_ = false;
}

void InfoDialog::removeControls() {
    for (int id : controlIds_)
        if (Component* control = findComponent(id))
            control->destroy();
    // layoutText takes an empty list to mean that no line stands above, and then leaves out the
    // gap.
    controlIds_.clear();
}

// With "hello big world" and room for 12 characters the limit falls inside "world"; the search
// goes back to the space at 9, and 9 is returned, for "hello big".
size_t InfoDialog::computeLineBreak(const std::string& text, const Fonts::FontManager& fonts,
                                    int32_t font, int width) {
    const size_t fitting =
        fonts.getFittingLength(text, Fonts::TextStyle(font), Vector2i(width, -1));
    const size_t n = std::min(fitting, text.size());
    if (n == text.size() || isWhitespace(text[n]))
        return n;
    // Back to the white space before the word that crosses the limit, and over it.
    size_t space = n;
    while (space >= 1 && !isWhitespace(text[space]))
        --space;
    if (space >= 1) {
        size_t end = space;
        while (end > 0 && isWhitespace(text[end - 1]))
            --end;
        // When nothing but white space comes before the word, as with two leading spaces, end
        // reaches 0; cutting there would give an empty line, so the word is kept whole instead.
        if (end > 0)
            return end;
    }
    // No white space to break at: the word stays whole.
    size_t end = n;
    while (end < text.size() && !isWhitespace(text[end]))
        ++end;
    return end;
}

void InfoDialog::layoutText() {
    Graphics::RenderContext* context = getRenderContext();
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    if (!fonts)
        return;
    int32_t titleFont = -1, lineFont = -1;
    fonts->loadFont(titleFont, Fonts::FontKey("Verdana", 24));
    fonts->loadFont(lineFont, Fonts::FontKey("Verdana", 18));
    const int available = width_ - 2 * MARGIN;
    int maxWidth = 0;
    int y = MARGIN;
    TBoundingBox<2, int> last;

    // One line of text in the font with its top at y.
    auto addLine = [&](const std::string& text, int32_t font, int id) {
        auto* line = new Quor::Interface::StaticText(getDesktop(), text);
        Fonts::TextStyle style = line->getTextStyle();
        style.setFont(font);
        line->setTextStyle(style);
        TBoundingBox<2, int> box;
        fonts->getTextBounds(text, line->getTextStyle(), box);
        box.translate(Vector2i(0, y - box.min[1]));
        line->setId(id);
        controlIds_.push_back(id);
        line->setBounds(withTextMargin(box));
        addControl(line);
        const int width = box.valid ? box.max[0] - box.min[0] : 0;
        const int height = box.valid ? box.max[1] - box.min[1] : 0;
        maxWidth = std::max(maxWidth, width);
        y += height;
        last = box;
    };

    if (!title_.empty())
        addLine(title_, titleFont, FIRST_ID);
    // The title's id stays reserved when there is no title.
    int id = FIRST_ID + 1;
    for (const std::string& entry : lines_) {
        std::string rest = entry;
        while (!rest.empty()) {
            const size_t newline = std::min(rest.find('\n'), rest.size());
            const size_t cut =
                std::min(computeLineBreak(rest, *fonts, lineFont, available), newline);
            const std::string piece = rest.substr(0, cut);
            size_t next = cut;
            // A cut of 0 means the rest starts with white space, which this loop takes away, so
            // every round shortens the rest.
            while (next < rest.size() && isWhitespace(rest[next]))
                ++next;
            rest.erase(0, next);
            // White space at the start of a paragraph makes no empty line.
            if (piece.empty())
                continue;
            if (!controlIds_.empty())
                y += LINE_GAP;
            addLine(piece, lineFont, id++);
        }
    }

    const Vector2i corner(last.valid ? last.min[0] : 0, TOP);
    setBounds(TBoundingBox<2, int>(corner, corner + Vector2i(maxWidth + 2 * MARGIN, y + MARGIN)));
    // Each line centred on its own.
    for (int lineId : controlIds_) {
        Quor::Interface::Control* line = findControl(lineId);
        if (!line)
            continue;
        TBoundingBox<2, int> box = line->getBounds();
        // withTextMargin made the control wider than its text; the extra comes off again so that
        // the text itself is centred.
        const int width =
            box.valid ? box.max[0] - box.min[0] - Quor::Interface::JustifyText::MARGIN : 0;
        // With a widest line of 200, a line of 100 starts at 30 + 50 = 80.
        box.translate(Vector2i(MARGIN + (maxWidth - width) / 2 - box.min[0], 0));
        line->setBounds(box);
    }
}

} // namespace QuorGK::Interface
