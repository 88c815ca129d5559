// The graphics dialog on a running engine whose window is a fake one on a 1024 x 768
// screen: its controls where they belong, the fields showing the window's size, and what an
// accepted dialog writes into the folder's "Quor.ini" for every kind of typed size.
#include "gamekit/interface/GraphicsDialog.h"

#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"

#include "tests/support/FakeSystemWindow.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using QuorGK::Interface::GraphicsDialog;
using K = Quor::Input::KeyEnumeration;

// The entries of an ini text, key to value.
std::map<std::string, std::string> entriesOf(const std::string& text) {
    // The stream splits at any white space, so an entry has to be written as three tokens:
    // "graphics.size.x = 660" gives the key "graphics.size.x" and the value "660". Line ends don't
    // count, and reading stops at the first incomplete triple. A repeated key keeps its last
    // value.
    std::map<std::string, std::string> entries;
    std::istringstream lines(text);
    std::string key, equals, value;
    while (lines >> key >> equals >> value)
        entries[key] = value;
    return entries;
}

class GraphicsDialogTest : public InterfaceEngineTest {
protected:
    // The base class goes first, because the font manager and the engine used below come from it.
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        int32_t font = -1;
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 12));
        useWindow(false);
    }
    // The save flag is static and outlives the engine, and accept() leaves it off. Turning it on
    // again lets a later test start from true, as the cancel test expects. It is set after the
    // base class has torn down, which therefore still sees the flag as the test left it.
    void TearDown() override {
        InterfaceEngineTest::TearDown();
        Quor::Graphics::SystemWindow::setSaveSettings(true);
    }
    // The fixture and the engine share one window, so tests can look at it directly. Calling this
    // again replaces it; the full-screen test does so before open(), so that the dialog is built
    // on the new window.
    void useWindow(bool fullScreen) {
        window = Quor::Std::Ref<FakeSystemWindow>(
            new FakeSystemWindow(adapter.get(), rect(0, 0, 800, 600), fullScreen));
        engine->setWindow(Quor::Std::Ref<Quor::Graphics::SystemWindow>(window));
    }
    // The dialog becomes the root window's child and is not deleted here. Closing it takes it out
    // of the root's children, so the pointer is not to be used after accept, OK or Escape.
    GraphicsDialog* open() {
        auto* dialog = new GraphicsDialog(desktop);
        root().addChild(dialog, ParentWindow::FRONT);
        frame();
        return dialog;
    }
    // The id has to be that of an edit control: for another type the cast gives null, and the
    // callers dereference the result directly.
    static EditControl* field(GraphicsDialog* dialog, int id) {
        return dynamic_cast<EditControl*>(dialog->findControl(id));
    }
    static RadioButton* radio(GraphicsDialog* dialog, int id) {
        return dynamic_cast<RadioButton*>(dialog->findControl(id));
    }
    std::map<std::string, std::string> saved() const {
        return entriesOf(readFile(folder.path("Quor.ini")));
    }

    // Declared before the window, which holds a plain pointer to it, so that it is built first and
    // destroyed last.
    Quor::Std::Ref<FakeAdapter> adapter{new FakeAdapter({1024, 768, 24, 60})};
    Quor::Std::Ref<FakeSystemWindow> window;
};

TEST_F(GraphicsDialogTest, TheControlsStandWhereTheyBelong) {
    GraphicsDialog* dialog = open();
    // Centred in the 800 x 600 window, not on the screen: (800 - 400) / 2 = 200 and (600 - 260) /
    // 2 = 170.
    EXPECT_EQ(dialog->getBounds(), rect(200, 170, 600, 430)) << "400 x 260, centred";
    struct Row {
        int id;
        std::string text; // of a text control or button; empty for the others
        Quor::TBoundingBox<2, int> bounds;
    };
    // In the order of getControls(), relative to the dialog's corner. An id of 0 means that the id
    // isn't checked.
    const Row rows[] = {
        {1, "OK", rect(207, 205, 297, 240)},
        {2, "Cancel", rect(102, 205, 192, 240)},
        {747, "", rect(40, 40, 52, 52)},
        {748, "", rect(40, 90, 52, 102)},
        {0, "Windowed Mode: ", rect(58, 31, 218, 61)},
        {0, "Fullscreen Mode (800x600)", rect(61, 81, 361, 111)},
        {749, "800", rect(238, 31, 288, 61)},
        {0, "x", rect(290, 31, 305, 61)},
        {750, "600", rect(308, 31, 358, 61)},
        {0, "Settings will take effect upon restart.", rect(20, 140, 380, 170)},
    };
    const std::vector<Control*>& controls = dialog->getControls();
    // Fatal on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        const Row& r = rows[i];
        Control* c = controls[i];
        if (r.id > 0) {
            EXPECT_EQ(c->getId(), r.id) << i;
        }
        EXPECT_EQ(c->getBounds(), r.bounds) << i;
        if (auto* text = dynamic_cast<TextControl*>(c)) {
            EXPECT_EQ(text->getCurrentText(), r.text) << i;
        }
        if (auto* button = dynamic_cast<TextButton*>(c)) {
            EXPECT_EQ(button->getLabel(), r.text) << i;
        }
    }
    // "Verdana" 18, but for the "x".
    int32_t verdana = -1;
    // Loading the same key again has to give the id the dialog got, or the comparisons below mean
    // nothing.
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));
    EXPECT_EQ(field(dialog, 749)->getTextStyle().getFont(), verdana);
    EXPECT_EQ(dynamic_cast<TextControl*>(controls[7])->getTextStyle().getFont(), -1);
    EXPECT_EQ(dynamic_cast<TextButton*>(controls[0])->getTextStyle().getFont(), verdana);
    EXPECT_TRUE(radio(dialog, 747)->isChecked());
    EXPECT_FALSE(radio(dialog, 748)->isChecked());
    EXPECT_EQ(radio(dialog, 747)->getGroup(), radio(dialog, 748)->getGroup());
}

TEST_F(GraphicsDialogTest, InFullScreenTheFullScreenChoiceIsChecked) {
    useWindow(true);
    GraphicsDialog* dialog = open();
    EXPECT_TRUE(radio(dialog, 748)->isChecked());
    EXPECT_FALSE(radio(dialog, 747)->isChecked());
    EXPECT_EQ(field(dialog, 749)->getCurrentText(), "800");
    EXPECT_EQ(field(dialog, 750)->getCurrentText(), "600");
}

TEST_F(GraphicsDialogTest, AnAcceptedChoiceIsWrittenForTheNextStart) {
    struct Row {
        const char* width;
        const char* height;
        bool fullScreen;
        const char* savedWidth;
        const char* savedHeight;
    };
    // Each typed size is read as a number and then kept between 660 x 500 and the screen's 1024 x
    // 768. "-550" reads as 0 and becomes 500; " 700px" reads as 700 and stays. In the full-screen
    // row the typed 640 x 480 is ignored, otherwise 660 x 500 would be saved.
    const Row rows[] = {
        {"640", "480", false, "660", "500"},
        {"1024", "768", false, "1024", "768"},
        {"abc", "x1", false, "660", "500"},
        {"", "0", false, "660", "500"},
        {" 700px", "-550", false, "700", "500"},
        {"1000", "99999999", false, "1000", "768"}, // no larger than the screen
        {"99999999999999999999", "2000", false, "1024", "768"},
        {"640", "480", true, "800", "600"},
    };
    // The rows share one engine and one file. From the second row on saving is already off when
    // accept() is called, yet the new size must still reach the file.
    for (const Row& r : rows) {
        GraphicsDialog* dialog = open();
        field(dialog, 749)->setText(r.width);
        field(dialog, 750)->setText(r.height);
        if (r.fullScreen)
            radio(dialog, 748)->setChecked(true);
        dialog->accept();
        const auto entries = saved();
        const std::string row = std::string(r.width) + " x " + r.height;
        EXPECT_EQ(entries.at("graphics.size.x"), r.savedWidth) << row;
        EXPECT_EQ(entries.at("graphics.size.y"), r.savedHeight) << row;
        EXPECT_EQ(entries.at("graphics.min.x"), "0") << row;
        EXPECT_EQ(entries.at("graphics.min.y"), "0") << row;
        EXPECT_EQ(entries.at("graphics.fullscreen"), r.fullScreen ? "true" : "false") << row;
        // Saving is off again, so the window's own save at the end keeps the choice.
        EXPECT_FALSE(Quor::Graphics::SystemWindow::getSaveSettings()) << row;
        EXPECT_EQ(window->getSize(), Vector2i(800, 600)) << "the running window stays";
    }
}

TEST_F(GraphicsDialogTest, TypedIntoTheFieldsAndClosedWithOkTheSizeIsWritten) {
    GraphicsDialog* dialog = open();
    // A frame runs after the press and another after the release, so the interface sees them as
    // two separate changes.
    auto press = [&](int x, int y) {
        mouse(x, y);
        button(0, true);
        frame();
        button(0, false);
        frame();
    };
    const Vector2i corner = dialog->getBounds().min;
    press(corner[0] + 260, corner[1] + 45); // the width field
    // One for each digit of "800".
    for (int i = 0; i < 3; ++i)
        tap({&K::BACKSPACE});
    tap({&K::N_9});
    tap({&K::N_0});
    tap({&K::N_0});
    EXPECT_EQ(field(dialog, 749)->getCurrentText(), "900");
    // Inside the OK button's box, 207 to 297 across and 205 to 240 down.
    press(corner[0] + 250, corner[1] + 220); // OK
    EXPECT_TRUE(root().getChildWindows().empty());
    EXPECT_EQ(saved().at("graphics.size.x"), "900");
    EXPECT_EQ(saved().at("graphics.size.y"), "600");
}

TEST_F(GraphicsDialogTest, ACancelledDialogWritesNothing) {
    const std::string before = readFile(folder.path("Quor.ini"));
    GraphicsDialog* dialog = open();
    // An edit that would show up in the file if cancelling saved it.
    field(dialog, 749)->setText("900");
    tap({&K::ESCAPE});
    EXPECT_TRUE(root().getChildWindows().empty());
    EXPECT_EQ(readFile(folder.path("Quor.ini")), before);
    EXPECT_TRUE(Quor::Graphics::SystemWindow::getSaveSettings());
}

TEST(GraphicsDialogSize, IsTheLeadingDigitsAfterWhiteSpace) {
    struct Row {
        const char* text;
        int size;
    };
    // A sign is not a digit, so "+5" gives 0 just as "-5" does. Leading zeros don't mean octal,
    // and anything above 2147483647 stops there instead of overflowing.
    for (const Row& r : {Row{"800", 800}, Row{" \t 42abc", 42}, Row{"abc", 0}, Row{"", 0},
                         Row{"+5", 0}, Row{"-5", 0}, Row{"0012", 12}, Row{"2147483647", 2147483647},
                         Row{"2147483648", 2147483647}, Row{"99999999999999999999999", 2147483647}})
        EXPECT_EQ(GraphicsDialog::readSize(r.text), r.size) << r.text;
}

} // namespace
} // namespace QuorTest
