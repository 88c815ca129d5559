// The dialogs: centring until dragged, accept and cancel on the release of ENTER and ESCAPE
// after their press in the dialog, the focus control's first say, a dialog that can't be
// cancelled, the OK and Cancel buttons, sub-dialogs and the way back, and the fatal dialog
// that ends the program. Driven through the desktop on a running engine with the scripted
// devices.
#include "engine/base/BasicApplication.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/OkDialog.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

// How each dialog it watches ended: "accepted" or "cancelled".
struct Endings : Quor::Std::Observer {
    // The cast needs the subject to be a whole InteractionDialog still: sent from a base class
    // destructor, the event would give null here and an accepted dialog would be logged as
    // "cancelled". A plain Dialog also fails the cast and counts as "cancelled", as does a dialog
    // that ends without having been accepted.
    void notify(Quor::Std::Subject* subject, int event) override {
        if (event != Quor::Std::Subject::EVENT_DELETED)
            return;
        auto* dialog = dynamic_cast<InteractionDialog*>(subject);
        ends.push_back(dialog && dialog->isAccepted() ? "accepted" : "cancelled");
    }
    std::vector<std::string> ends;
};

// Shares one Endings among the dialogs made by open(), so a test that opens several reads their
// ends from the same list, in the order they came.
class DialogTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        int32_t font = -1;
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 12));
    }
    // Sizes the dialog before adding it, so its place is worked out as it enters the root. The log
    // is attached last and hears of the end. The pointer that is returned dangles once the dialog
    // has closed, so tests then look at the log or the root instead.
    template <class T>
    T* open(const TBoundingBox<2, int>& bounds) {
        T* dialog = new T(desktop);
        dialog->setBounds(bounds);
        root().addChild(dialog, ParentWindow::FRONT);
        dialog->attach(&endings);
        return dialog;
    }
    // Runs a frame after the move, the press and the release, so that each is handled by itself
    // and the press finds the pointer already over its target.
    void click(int x, int y) {
        mouse(x, y);
        frame();
        button(0, true);
        frame();
        button(0, false);
        frame();
    }

    Endings endings;
    Log log;
};

TEST_F(DialogTest, IsCentredInItsParentOnBothAxes) {
    struct Case {
        TBoundingBox<2, int> asked;
        TBoundingBox<2, int> placed;
    };
    // The placed boxes fit a root of 800 by 600. For 200 by 100 the corner is (800 - 200) / 2 =
    // 300 and (600 - 100) / 2 = 250. An odd size rounds down: (800 - 201) / 2 gives 299, and the
    // right edge is 299 + 201 = 500. A dialog larger than the root isn't clamped: (800 - 1000) / 2
    // = -100.
    const Case cases[] = {
        {rect(0, 0, 200, 100), rect(300, 250, 500, 350)},
        {rect(0, 0, 201, 101), rect(299, 249, 500, 350)},
        {rect(10, 700, 210, 800), rect(300, 250, 500, 350)}, // only the size counts
        {rect(0, 0, 1000, 700), rect(-100, -50, 900, 650)},
    };
    for (const Case& c : cases) {
        auto* dialog = open<Dialog>(c.asked);
        EXPECT_EQ(dialog->getBounds(), c.placed);
        dialog->setBounds(c.asked); // once in the parent, a new box only sizes it
        EXPECT_EQ(dialog->getBounds(), c.placed);
        dialog->destroy();
    }
    // Without a parent it stays where it was put.
    Dialog alone(desktop);
    alone.setBounds(rect(10, 20, 210, 120));
    EXPECT_EQ(alone.getBounds(), rect(10, 20, 210, 120));
}

TEST_F(DialogTest, DraggedAlongAnAxisItStaysCentredOnlyOnTheOther) {
    auto* dialog = open<Dialog>(rect(0, 0, 200, 100));
    // The dialog lies at (300, 250), so this press lands 10 pixels in from its corner, where no
    // control could take it.
    mouse(310, 260);
    frame();
    button(0, true);
    frame();
    mouse(330, 260); // 20 to the right
    frame();
    button(0, false);
    frame();
    // Only x moved, 300 + 20 = 320, so horizontal centring ends while the vertical one holds.
    EXPECT_EQ(dialog->getBounds(), rect(320, 250, 520, 350));
    EXPECT_FALSE(dialog->isCentredHorizontally());
    EXPECT_TRUE(dialog->isCentredVertically());
    // The new height centres the dialog again at (800 - 100) / 2 = 350, while x keeps the dragged
    // 320. Still centred across, it would have gone to (1000 - 200) / 2 = 400.
    desktop->onResize(1000, 800);
    EXPECT_EQ(dialog->getBounds(), rect(320, 350, 520, 450));
}

TEST_F(DialogTest, EnterAcceptsOnItsReleaseOnce) {
    auto* dialog = open<InteractionDialog>(rect(0, 0, 200, 100));
    key(K::ENTER, true);
    frame();
    for (int i = 0; i < 3; ++i)
        frame(); // held: nothing more
    ASSERT_TRUE(root().containsWindow(dialog));
    EXPECT_TRUE(endings.ends.empty());
    key(K::ENTER, false);
    frame();
    // Comparing the whole list also catches a second acceptance, which would add another entry.
    EXPECT_EQ(endings.ends, std::vector<std::string>{"accepted"});
    EXPECT_TRUE(root().getChildWindows().empty());
}

TEST_F(DialogTest, EscapeCancelsOnItsReleaseAndOnlyWhileCancellable) {
    auto* dialog = open<InteractionDialog>(rect(0, 0, 200, 100));
    dialog->setCancellable(false);
    // A full press and release, so the refusal is tested at the point where a cancellable dialog
    // would close. The same dialog is used again below, which shows that the refused key leaves
    // nothing behind.
    tap({&K::ESCAPE});
    EXPECT_TRUE(endings.ends.empty());
    dialog->setCancellable(true);
    key(K::ESCAPE, true);
    frame();
    EXPECT_TRUE(endings.ends.empty());
    key(K::ESCAPE, false);
    frame();
    EXPECT_EQ(endings.ends, std::vector<std::string>{"cancelled"});
}

TEST_F(DialogTest, AKeyPressedInAnotherWindowDoesNothingWhenReleasedOverThisOne) {
    auto* behind = open<InteractionDialog>(rect(0, 0, 200, 100));
    auto* front = open<InteractionDialog>(rect(0, 0, 100, 50));
    // Stops the log from hearing of this dialog, whose end below would otherwise be recorded and
    // spoil the check that nothing was accepted or cancelled.
    front->detach(&endings);
    key(K::ENTER, true);
    frame();
    // Ends the front dialog between press and release, so the release comes to the one behind,
    // which never had the press. Closing on a release alone would let one keystroke shut two
    // dialogs in a row.
    front->destroy(); // its owner closes it while ENTER is down
    key(K::ENTER, false);
    frame();
    EXPECT_TRUE(root().containsWindow(behind));
    EXPECT_TRUE(endings.ends.empty());
    tap({&K::ENTER}); // its own press and release
    EXPECT_EQ(endings.ends, std::vector<std::string>{"accepted"});
}

TEST_F(DialogTest, AFocusControlThatUsesEnterKeepsTheDialogOpen) {
    auto* dialog = open<InteractionDialog>(rect(0, 0, 200, 100));
    auto* field = new LoggedControl(log, "field", desktop);
    field->setBounds(rect(10, 10, 190, 40));
    dialog->addControl(field);
    field->handlesKeys = true;
    // The field covers (310, 260) to (490, 290) on the desktop, the dialog's corner (300, 250)
    // added to its own box, so the click falls inside it.
    click(320, 270); // the field takes the focus
    ASSERT_EQ(dialog->getFocusControl(), field);
    tap({&K::ENTER});
    EXPECT_TRUE(endings.ends.empty());
    // A focus control that lets ENTER through leaves it to the dialog.
    field->handlesKeys = false;
    tap({&K::ENTER});
    EXPECT_EQ(endings.ends, std::vector<std::string>{"accepted"});
}

TEST_F(DialogTest, TheOkAndCancelButtonsAndKeysCloseAnOkDialog) {
    struct Case {
        const char* name;
        bool cancellable;
        const char* action; // "OK", "Cancel", "ENTER", "ESCAPE"
        const char* end;    // "" while it stays open
    };
    const Case cases[] = {
        {"OK", true, "OK", "accepted"},
        {"Cancel", true, "Cancel", "cancelled"},
        {"ENTER", true, "ENTER", "accepted"},
        {"ESCAPE", true, "ESCAPE", "cancelled"},
        {"OK, not cancellable", false, "OK", "accepted"},
        {"Cancel, not cancellable", false, "Cancel", ""},
        {"ENTER, not cancellable", false, "ENTER", "accepted"},
        {"ESCAPE, not cancellable", false, "ESCAPE", ""},
    };
    for (const Case& c : cases) {
        // The log outlives the round, and a round expects either nothing or exactly one entry.
        endings.ends.clear();
        auto* dialog = open<OkDialog>(rect(0, 0, 200, 100)); // at (300, 250)
        TextButton* ok = dialog->addOkButton(Vector2i(10, 60));
        TextButton* cancel = dialog->addCancelButton(Vector2i(110, 60));
        EXPECT_EQ(ok->getBounds(), rect(10, 60, 90, 90));
        EXPECT_EQ(ok->getLabel(), "OK");
        EXPECT_EQ(ok->getId(), OkDialog::OK_ID);
        EXPECT_EQ(cancel->getLabel(), "Cancel");
        EXPECT_EQ(cancel->getId(), OkDialog::CANCEL_ID);
        // Set after the buttons were added, so the change has to reach a Cancel button that
        // already exists. The end of the test takes the opposite order.
        dialog->setCancellable(c.cancellable);
        EXPECT_EQ(cancel->isEnabled(), c.cancellable) << c.name;
        // Held as a std::string so that == compares the text and not the pointers. OK covers (310,
        // 310) to (390, 340) on the desktop, and its middle is (350, 325). Cancel starts 100
        // further right, hence 450.
        const std::string action = c.action;
        if (action == "OK")
            click(350, 325);
        else if (action == "Cancel")
            click(450, 325);
        else
            tap({action == "ENTER" ? &K::ENTER : &K::ESCAPE});
        const std::string end = c.end;
        if (end.empty()) {
            EXPECT_TRUE(endings.ends.empty()) << c.name;
            EXPECT_TRUE(root().containsWindow(dialog)) << c.name;
            // Still open in this case, so it is removed by hand to keep it from the next round. In
            // the other branch the dialog is already gone and its pointer must not be used.
            dialog->destroy();
        } else {
            EXPECT_EQ(endings.ends, std::vector<std::string>{end}) << c.name;
        }
        // The next dialog opens in the same place, so the pointer is moved away first and doesn't
        // start over one of its buttons.
        mouse(0, 0);
        frame();
    }
    // A Cancel button added to a dialog that can't be cancelled starts disabled.
    auto* dialog = open<OkDialog>(rect(0, 0, 200, 100));
    dialog->setCancellable(false);
    EXPECT_FALSE(dialog->addCancelButton(Vector2i(110, 60))->isEnabled());
}

TEST_F(DialogTest, ANestingDialogHidesBehindItsSubdialogAndComesBackWhenItEnds) {
    // Taken as a base because the check is on the difference: the open menu adds one request, and
    // the count must be back here once the menu has ended.
    const unsigned cursorRequests = desktop->getCursorShowCount();
    // A bystander that makes the order of the windows visible: the menu goes from in front of it
    // to behind it, then returns to the front.
    auto* other = new Window(desktop, false);
    other->setBounds(rect(0, 0, 50, 50));
    root().addChild(other, ParentWindow::FRONT);
    auto* menu = open<NestingDialog>(rect(0, 0, 200, 100));
    EXPECT_EQ(desktop->getCursorShowCount(), cursorRequests + 1);

    auto* sub = new OkDialog(desktop);
    sub->setBounds(rect(0, 0, 100, 50));
    // The test never adds the sub-dialog to the root itself; this call puts it into the menu's
    // parent, in front.
    menu->spawnSubdialog(sub);
    EXPECT_EQ(menu->getSubdialog(), sub);
    EXPECT_EQ(root().getChildWindows(), (std::vector<Window*>{sub, other, menu}));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sub->getBounds(), rect(350, 275, 450, 325)); // centred in the same parent

    // A second one is refused, and nothing changes.
    auto* second = new OkDialog(desktop);
    EXPECT_EQ(thrownText([&] { menu->spawnSubdialog(second); }),
              "Can't spawn multiple subdialogs from NestingDialog");
    EXPECT_EQ(menu->getSubdialog(), sub);
    EXPECT_EQ(root().getChildWindows(), (std::vector<Window*>{sub, other, menu}));
    // The refused dialog was given no parent, so it still belongs to the test, which can spawn it
    // later.
    EXPECT_EQ(second->getParentWindow(), nullptr);

    // The sub-dialog's end brings the menu back, in front and visible; keys reach it again.
    tap({&K::ENTER});
    EXPECT_EQ(menu->getSubdialog(), nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(root().getChildWindows(), (std::vector<Window*>{menu, other}));
    // The log is attached to the menu alone, so an entry here would mean that the menu had closed
    // along with its sub-dialog.
    EXPECT_TRUE(endings.ends.empty());
    menu->spawnSubdialog(second);
    EXPECT_EQ(root().getChildWindows().front(), second);
    // Ends the sub-dialog from outside, without a key or button. The menu has to come back from
    // this too, or the ESCAPE that follows wouldn't reach it.
    second->destroy();
    tap({&K::ESCAPE});
    EXPECT_EQ(endings.ends, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(desktop->getCursorShowCount(), cursorRequests);
}

TEST_F(DialogTest, ANestingDialogWithoutAParentOpensNoSubdialog) {
    // Both live on the stack and sub is destroyed first, so the refused call must not leave its
    // pointer in alone.
    NestingDialog alone(desktop);
    OkDialog sub(desktop);
    EXPECT_EQ(thrownText([&] { alone.spawnSubdialog(&sub); }),
              "Can't spawn a subdialog from a NestingDialog without a parent window");
    EXPECT_EQ(alone.getSubdialog(), nullptr);
    EXPECT_TRUE(alone.isVisible());
}

TEST_F(DialogTest, TheFatalDialogShowsItsMessageAndOkButtonCentred) {
    auto* fatal = new FatalDialog(desktop, "Error starting level.");
    root().addChild(fatal, ParentWindow::FRONT);
    EXPECT_EQ(fatal->getId(), 666);
    // The size is 350 by 175: x is (800 - 350) / 2 = 225, and y is 212.5 rounded down to 212.
    EXPECT_EQ(fatal->getBounds(), rect(225, 212, 575, 387));
    EXPECT_EQ(fatal->getBackgroundColour(), Vector4f(0.2f, 0.2f, 0.2f, 0.6f));
    // An assertion, as the two lookups by index below would read past the end if a control were
    // missing.
    ASSERT_EQ(fatal->getControlCount(), 2);
    auto* message = dynamic_cast<StaticText*>(fatal->getControls()[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getCurrentText(), "Error starting level.");
    EXPECT_EQ(message->getBounds(), rect(10, 10, 210, 30));
    auto* ok = dynamic_cast<TextButton*>(fatal->getControls()[1]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getLabel(), "OK");
    EXPECT_EQ(ok->getBounds(), rect(270, 135, 350, 165));
}

TEST_F(DialogTest, ClosingTheFatalDialogInAnyWayEndsTheProgram) {
    for (const char* way : {"OK", "ENTER", "ESCAPE"}) {
        // Made anew for each way, so a quit requested in one round can't satisfy the checks of the
        // next.
        Quor::Base::BasicApplication app("Test");
        auto* fatal = new FatalDialog(desktop, "Error starting level.");
        root().addChild(fatal, ParentWindow::FRONT);
        // The attachment is the sole link between the two here: the application learns of the
        // closing as an observer of the dialog.
        fatal->attach(&app);
        const std::string w = way;
        if (w == "OK")
            click(225 + 300, 212 + 150);
        else
            tap({w == "ENTER" ? &K::ENTER : &K::ESCAPE});
        EXPECT_TRUE(root().getChildWindows().empty()) << way;
        EXPECT_TRUE(app.isQuitRequested()) << way;
        EXPECT_FALSE(app.update()) << way; // the next check pass fails
    }
}

} // namespace
} // namespace QuorTest
