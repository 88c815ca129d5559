// The application window: its keyboard steps with the interface subsystem, and it receives
// exactly the key events that the dialogs in front of it and its own controls left unused.
#include "engine/base/BasicAppWindow.h"
#include "engine/input/DeltaKeyboard.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Quor::Base::BasicAppWindow;
using K = Quor::Input::KeyEnumeration;

class AppWindowTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        listed = engine->getInterfaceSubsystem()->getUpdateList().size();
        app = new BasicAppWindow(desktop);
        app->setFillParent(true);
        app->setFrameVisible(false);
        root().addChild(app, ParentWindow::FRONT);
        dialog = new Logged<Window>(log, "dialog", desktop, true);
        dialog->setBounds(rect(300, 250, 500, 350));
        app->addChild(dialog, ParentWindow::FRONT);
    }
    Quor::Input::DeltaKeyboard& keyboard() const { return app->getKeyboard(); }

    Log log;
    size_t listed = 0;
    BasicAppWindow* app = nullptr;
    Logged<Window>* dialog = nullptr;
};

TEST_F(AppWindowTest, ItFillsTheDesktopAndItsKeyboardStepsWithTheInterface) {
    EXPECT_EQ(app->getBounds(), rect(0, 0, 800, 600));
    EXPECT_EQ(engine->getInterfaceSubsystem()->getUpdateList().size(), listed + 1);
    app->destroy();
    EXPECT_EQ(engine->getInterfaceSubsystem()->getUpdateList().size(), listed);
}

TEST_F(AppWindowTest, AKeyTheDialogLeavesReachesTheKeyboardInTheSameFrame) {
    key(K::ENTER, true);
    frame();
    EXPECT_EQ(log, Log{"dialog press 0 ENTER"}); // the dialog was asked first
    EXPECT_TRUE(keyboard().wasPressed(K::ENTER));
    frame();
    EXPECT_FALSE(keyboard().wasPressed(K::ENTER));
    EXPECT_TRUE(keyboard().isDown(K::ENTER));
    key(K::ENTER, false);
    frame();
    EXPECT_TRUE(keyboard().wasReleased(K::ENTER));
    // A key the dialog uses never reaches it.
    dialog->handlesKeys = true;
    frame();
    key(K::P, true);
    frame();
    EXPECT_FALSE(keyboard().hasChanged());
    EXPECT_FALSE(keyboard().isDown(K::P));
}

TEST_F(AppWindowTest, TheQuitKeysActBeforeAnyWindowAndNeverReachTheKeyboard) {
    dialog->handlesKeys = true;
    key(K::CONTROL, true);
    frame();
    key(K::Q, true);
    frame();
    EXPECT_TRUE(engine->isQuitting());
    EXPECT_EQ(log, Log{"dialog press 2 CONTROL"});
}

} // namespace
} // namespace QuorTest
