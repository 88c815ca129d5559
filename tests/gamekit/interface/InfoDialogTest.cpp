// The information dialog, measured with the real font manager: the title and lines stacked
// 15 pixels apart inside 30-pixel margins and each centred, paragraphs broken at white space
// into lines of at most 490 pixels, a word wider than that kept whole, and the content built
// once per change or once when automatic updating is switched on.
#include "gamekit/interface/InfoDialog.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/StaticText.h"

#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Quor::Fonts::TextStyle;
using QuorGK::Interface::InfoDialog;

class InfoDialogTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        fonts().loadFont(defaultFont, Quor::Fonts::FontKey("Verdana", 12));
        fonts().loadFont(titleFont, Quor::Fonts::FontKey("Verdana", 24));
        fonts().loadFont(lineFont, Quor::Fonts::FontKey("Verdana", 18));
    }
    Quor::Fonts::FontManager& fonts() { return *context->getFontManager(); }
    Quor::TBoundingBox<2, int> measure(const std::string& text, int32_t font) {
        Quor::TBoundingBox<2, int> b;
        fonts().getTextBounds(text, TextStyle(font), b);
        return b;
    }
    int widthOf(const std::string& text, int32_t font) {
        const auto b = measure(text, font);
        return b.max[0] - b.min[0];
    }
    // The texts of the dialog's lines in order, with their boxes.
    std::vector<std::string> textsOf(const InfoDialog& dialog) {
        std::vector<std::string> texts;
        for (int id : dialog.getControlIds())
            texts.push_back(dynamic_cast<StaticText*>(dialog.findControl(id))->getCurrentText());
        return texts;
    }
    const Quor::TBoundingBox<2, int>& boundsOf(const InfoDialog& dialog, int id) {
        return dialog.findControl(id)->getBounds();
    }

    int32_t defaultFont = -1, titleFont = -1, lineFont = -1;
};

TEST_F(InfoDialogTest, ATitleAndALineStackInsideTheMarginsEachCentred) {
    auto* dialog = new InfoDialog(desktop, true);
    dialog->setTitle("Hint");
    dialog->setLines({"Move the mouse forward to throw."});
    EXPECT_EQ(dialog->getControlIds(), (std::vector<int>{787, 788}));
    EXPECT_EQ(textsOf(*dialog),
              (std::vector<std::string>{"Hint", "Move the mouse forward to throw."}));

    const auto title = measure("Hint", titleFont),
               line = measure("Move the mouse forward to throw.", lineFont);
    const int titleW = title.max[0] - title.min[0], titleH = title.max[1] - title.min[1];
    const int lineW = line.max[0] - line.min[0], lineH = line.max[1] - line.min[1];
    const int widest = std::max(titleW, lineW);
    // Each box is its text's, centred, with room for the text control's 3-pixel margin.
    const int titleX = 30 + (widest - titleW) / 2, lineX = 30 + (widest - lineW) / 2;
    EXPECT_EQ(boundsOf(*dialog, 787), rect(titleX, 30, titleX + titleW + 3, 30 + titleH));
    EXPECT_EQ(boundsOf(*dialog, 788),
              rect(lineX, 30 + titleH + 15, lineX + lineW + 3, 30 + titleH + 15 + lineH));
    const auto& bounds = dialog->getBounds();
    EXPECT_EQ(bounds.min[1], 50);
    EXPECT_EQ(bounds.max[0] - bounds.min[0], widest + 60);
    EXPECT_EQ(bounds.max[1] - bounds.min[1], 30 + titleH + 15 + lineH + 30);
    EXPECT_EQ(dynamic_cast<StaticText*>(dialog->findControl(787))->getTextStyle().getFont(),
              titleFont);
    EXPECT_EQ(dynamic_cast<StaticText*>(dialog->findControl(788))->getTextStyle().getFont(),
              lineFont);
    EXPECT_EQ(dialog->getBackgroundColour(), Vector4f(0.2f, 0.2f, 0.2f, 0.6f));
    // Not centred vertically, it stands 50 pixels below its parent's top, centred across.
    dialog->setCentredVertically(false);
    root().addChild(dialog, ParentWindow::FRONT);
    EXPECT_EQ(dialog->getBounds().min, Vector2i((800 - widest - 60) / 2, 50));
    // Every glyph of both lines is drawn: none is cut at the right edge.
    draw();
    int glyphs = 0;
    for (const auto& d : context->draws)
        glyphs += QuorTest::glyphQuads(d);
    EXPECT_EQ(glyphs, 4 + 27);
    dialog->destroy();
}

TEST_F(InfoDialogTest, AParagraphIsBrokenAtTheLastWhiteSpaceThatFits) {
    std::string paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += (i % 3 == 0 ? "horseshoes " : "pit ");
    paragraph += "stake";
    auto* dialog = new InfoDialog(desktop, true);
    dialog->setLines({paragraph});
    const std::vector<std::string> pieces = textsOf(*dialog);
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        EXPECT_LE(widthOf(piece, lineFont), 490) << piece;
        EXPECT_NE(piece.front(), ' ') << piece;
        EXPECT_NE(piece.back(), ' ') << piece;
        // The next word would not have fitted.
        if (i + 1 < pieces.size()) {
            const std::string next = pieces[i + 1].substr(0, pieces[i + 1].find(' '));
            EXPECT_GT(widthOf(piece + " " + next, lineFont), 490) << piece;
        }
        joined += (i ? " " : "") + piece;
    }
    EXPECT_EQ(joined, paragraph);
    // 15 pixels between lines, each centred on its own.
    int widest = 0;
    for (const std::string& piece : pieces)
        widest = std::max(widest, widthOf(piece, lineFont));
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const auto& a = boundsOf(*dialog, 787 + static_cast<int>(i) + 1);
        const auto& b = boundsOf(*dialog, 787 + static_cast<int>(i) + 2);
        EXPECT_EQ(b.min[1], a.max[1] + 15);
    }
    const auto& first = boundsOf(*dialog, 788);
    EXPECT_EQ(first.min[1], 30) << "no title: the first line at the top margin";
    EXPECT_EQ(first.max[0] - first.min[0], widthOf(pieces[0], lineFont) + 3);
    EXPECT_EQ(first.min[0], 30 + (widest - widthOf(pieces[0], lineFont)) / 2);
    EXPECT_EQ(dialog->getBounds().max[0] - dialog->getBounds().min[0], widest + 60);
    dialog->destroy();
}

TEST_F(InfoDialogTest, LineBreaksEndAPieceAndMakeNoBlankLines) {
    struct Row {
        std::vector<std::string> lines;
        std::vector<std::string> pieces;
    };
    const Row rows[] = {
        {{"Ringer\n\nLeaner"}, {"Ringer", "Leaner"}},
        {{"One\nTwo\n"}, {"One", "Two"}},
        {{"", "Spaced", "Last"}, {"Spaced", "Last"}},
    };
    for (const Row& r : rows) {
        auto* dialog = new InfoDialog(desktop, true);
        dialog->setLines(r.lines);
        EXPECT_EQ(textsOf(*dialog), r.pieces) << r.lines[0];
        const auto& a = boundsOf(*dialog, 788);
        const auto& b = boundsOf(*dialog, 789);
        EXPECT_EQ(b.min[1], a.max[1] + 15) << r.lines[0];
        dialog->destroy();
    }
}

TEST_F(InfoDialogTest, WhiteSpaceAtABreakEndsNeitherLine) {
    // As many W as fit, then a run of spaces, then a word that no longer fits.
    std::string word;
    while (widthOf(word + "     pit", lineFont) <= 490)
        word += 'W';
    ASSERT_LE(widthOf(word, lineFont), 490);
    auto* dialog = new InfoDialog(desktop, true);
    dialog->setLines({word + "     pit"});
    EXPECT_EQ(textsOf(*dialog), (std::vector<std::string>{word, "pit"}));
    dialog->destroy();
}

TEST_F(InfoDialogTest, AWordWiderThanALineStaysWholeAndWidensTheDialog) {
    const std::string word(60, 'W');
    ASSERT_GT(widthOf(word, lineFont), 490);
    auto* dialog = new InfoDialog(desktop, true);
    dialog->setLines({"A " + word + " B"});
    EXPECT_EQ(textsOf(*dialog), (std::vector<std::string>{"A", word, "B"}));
    EXPECT_EQ(dialog->getBounds().max[0] - dialog->getBounds().min[0],
              widthOf(word, lineFont) + 60);
    dialog->destroy();
}

TEST_F(InfoDialogTest, TheContentIsBuiltOncePerChangeOrWhenUpdatingIsSwitchedOn) {
    auto* dialog = new InfoDialog(desktop, false);
    dialog->setLines({"First"});
    dialog->setTitle("Title");
    EXPECT_TRUE(dialog->isDirty());
    EXPECT_EQ(dialog->getControlCount(), 0);
    dialog->setAutoUpdate(true);
    EXPECT_FALSE(dialog->isDirty());
    EXPECT_EQ(textsOf(*dialog), (std::vector<std::string>{"Title", "First"}));
    EXPECT_EQ(dialog->getControlCount(), 2);

    // The same title changes nothing; new lines replace the old controls.
    const auto before = boundsOf(*dialog, 788);
    dialog->setTitle("Title");
    EXPECT_FALSE(dialog->isDirty());
    EXPECT_EQ(boundsOf(*dialog, 788), before);
    dialog->setLines({"Second", "Third"});
    EXPECT_EQ(textsOf(*dialog), (std::vector<std::string>{"Title", "Second", "Third"}));
    EXPECT_EQ(dialog->getControlCount(), 3);
    dialog->setTitle("");
    EXPECT_EQ(dialog->getControlIds(), (std::vector<int>{788, 789}));
    EXPECT_EQ(dialog->getControlCount(), 2);
    dialog->destroy();
}

TEST_F(InfoDialogTest, TheBreakIsTheLastWhiteSpaceBeforeTheLimitOrTheWordsEnd) {
    struct Row {
        std::string text;
        std::string fits; // the width available is that of this text
        size_t breakAt;
    };
    const Row rows[] = {
        {"hello world", "hello wor", 5},
        {"hello world", "hello", 5},
        {"hello world", "hello world", 11},
        {"hello   world", "hello  w", 5}, // the spaces before the break are left out
        {"helloworld", "hello", 10},      // no white space: the word stays whole
        {" hello", " hel", 6},            // white space only before the word
        {"to be or not", "to be or n", 8},
        {"a\tb", "a", 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(
            InfoDialog::computeLineBreak(r.text, fonts(), lineFont, widthOf(r.fits, lineFont)),
            r.breakAt)
            << r.text << " in the width of " << r.fits;
}

} // namespace
} // namespace QuorTest
