// The credits: every line centred on the widest, whose width plus 60 is the dialog's, the
// lines' tops and the OK button from the measured line height, the texts whole inside their
// controls, and OK, ENTER and ESCAPE closing it.
#include "game/interface/CreditDialog.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"

#include "tests/game/interface/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::StaticText;
using Vantor::Interface::CreditDialog;

// Opens the credits dialog on the desktop, works out its whole layout a second time from
// CreditDialog::lines() and the font manager's text measurements, and compares the two. Each
// expected number thus follows the measured font and no pixel size of a text is written down. A
// second test closes the dialog in three ways, opening a new one for each. The two small helpers
// turn a measured box into a width or height and give 0 for an invalid box, as an empty text may
// produce.
class CreditDialogTest : public DialogFixture {
protected:
    CreditDialog* open() { return DialogFixture::open(new CreditDialog(desktop)); }
    static int widthOf(const TBoundingBox<2, int>& b) { return b.valid ? b.max[0] - b.min[0] : 0; }
    static int heightOf(const TBoundingBox<2, int>& b) { return b.valid ? b.max[1] - b.min[1] : 0; }
};

TEST_F(CreditDialogTest, EveryLineIsCentredOnTheWidestWhichSetsTheWidth) {
    CreditDialog* dialog = open();
    int32_t verdana = -1;
    // Loading the key the dialog is expected to use yields the id that the controls' styles are
    // compared with below.
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));
    const auto& lines = CreditDialog::lines();

    std::vector<int> widths;
    int widest = 0, lineHeight = 0, spacings = 0;
    for (const CreditDialog::Line& line : lines) {
        TBoundingBox<2, int> b;
        context->getFontManager()->getTextBounds(line.text, Quor::Fonts::TextStyle(verdana), b);
        widths.push_back(widthOf(b));
        // The height is taken along with the width, so it is that of the widest line, not of the
        // tallest. On a tie the first such line counts.
        if (widthOf(b) > widest) {
            widest = widthOf(b);
            lineHeight = heightOf(b);
        }
        spacings += line.spacing;
    }
    ASSERT_GT(lineHeight, 0);
    const int width = widest + 60;
    const int content = 60 + spacings + int(lines.size()) * lineHeight;
    const TBoundingBox<2, int>& bounds = dialog->getBounds();
    EXPECT_EQ(bounds.max - bounds.min, Vector2i(width, content + 35));
    EXPECT_EQ(dialog->getBackgroundColour(), Vector4f(0, 0, 0, 0.6f));

    auto* ok = dynamic_cast<Quor::Interface::TextButton*>(dialog->findControl(1));
    ASSERT_NE(ok, nullptr);
    // With a width of 400 the button runs from 155 to 235. Its bottom at content + 20 leaves 15 of
    // the dialog's height below it.
    EXPECT_EQ(ok->getBounds(),
              rect((width - 90) / 2, content - 10, (width - 90) / 2 + 80, content + 20));
    EXPECT_EQ(ok->getTextStyle().getFont(), verdana);
    EXPECT_EQ(dialog->findControl(2), nullptr) << "no Cancel button";

    std::vector<const StaticText*> texts;
    for (const auto* control : dialog->getControls())
        if (auto* text = dynamic_cast<const StaticText*>(control))
            texts.push_back(text);
    // The loop below pairs the i-th text control with the i-th line, so the counts must agree
    // first.
    ASSERT_EQ(texts.size(), lines.size());
    // The first line stands at 30. With a line height of 20 and a spacing of 5 after it, the
    // second stands at 55.
    int top = 30;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text);
        const StaticText& text = *texts[i];
        EXPECT_EQ(text.getCurrentText(), lines[i].text);
        EXPECT_EQ(text.getTextStyle().getFont(), verdana);
        if (i > 0)
            top += lines[i - 1].spacing + lineHeight;
        // Where the text itself stands in the dialog, and that the control shows it whole.
        const Vector2i at = text.getBounds().min + text.getTextPosition();
        EXPECT_EQ(at, Vector2i((width - widths[i]) / 2, top));
        EXPECT_LE(at[0] + widths[i], text.getBounds().max[0]);
        EXPECT_LE(text.getBounds().max[1], ok->getBounds().min[1]);
    }
}

TEST_F(CreditDialogTest, OkEnterAndEscapeCloseIt) {
    for (const char* how : {"OK", "ENTER", "ESCAPE"}) {
        SCOPED_TRACE(how);
        CreditDialog* dialog = open();
        if (std::string(how) == "OK")
            clickCentreOf(*dialog->findControl(1));
        else
            tap({std::string(how) == "ENTER" ? &K::ENTER : &K::ESCAPE});
        EXPECT_TRUE(ended());
        // Nothing may stay behind in the root window, as the next way of closing starts with a new
        // dialog.
        EXPECT_TRUE(root().getChildWindows().empty());
    }
}

} // namespace
} // namespace QuorTest
