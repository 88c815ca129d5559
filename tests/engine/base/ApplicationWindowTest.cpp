// The application's window on a real engine window: where initialize puts it, what it draws
// behind itself, and the fatal dialog whose closing ends the program.
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/Alignment.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/FilterBackgroundRenderer.h"
#include "engine/interface/FrameRateText.h"
#include "engine/interface/StaticText.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMessageBox.h"

#include <gtest/gtest.h>

using namespace QuorTest;
using Quor::Base::BasicApplication;
using namespace Quor::Interface;

namespace {

// Starts the engine with a real BasicApplication and the default subsystems, so the window under
// test is the one initialize makes.
class ApplicationWindowTest : public EngineTest {
protected:
    // The maker is set after the base set-up, so it is the one in force when start creates the
    // engine.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::setApplicationMaker(
            []() -> Quor::Base::Application* { return new BasicApplication("Test"); });
    }
    // The ini file has to be written first, because the engine reads its settings while it is
    // being created. The result is null if the application is of another class, so callers check
    // it before use.
    BasicApplication* start(bool devMode) {
        writeFile("Quor.ini", devMode ? "engine.devmode = true\n" : "");
        DefaultEngineSubsystemFactory factory;
        Engine* engine = Engine::createInstance(factory);
        return dynamic_cast<BasicApplication*>(engine->getApplication());
    }
    FakeMessageBox messages;
};

} // namespace

TEST_F(ApplicationWindowTest, FillsTheDesktopInFrontWithTheSceneBehindIt) {
    // Both modes run in one test, which works because the engine is destroyed at the end of each
    // round; otherwise createInstance would return the first engine again and ignore the new ini
    // file.
    for (bool devMode : {false, true}) {
        SCOPED_TRACE(devMode ? "developer mode" : "normal");
        BasicApplication* app = start(devMode);
        ASSERT_NE(app, nullptr);
        Quor::Base::BasicAppWindow* window = app->getAppWindow();
        ASSERT_NE(window, nullptr);
        Desktop* desktop = Engine::getInstance()->getWindow()->getDesktop();
        EXPECT_EQ(window->getDesktop(), desktop);
        const std::vector<Window*>& top = desktop->getDesktopWindow()->getChildWindows();
        ASSERT_FALSE(top.empty());
        EXPECT_EQ(top.front(), window);
        EXPECT_TRUE(window->isFillParent());
        EXPECT_FALSE(window->isFrameVisible());
        // The scene comes from the application itself, which the window must not own.
        auto* filter = dynamic_cast<FilterBackgroundRenderer*>(window->getBackgroundRenderer());
        ASSERT_NE(filter, nullptr);
        // The cast selects the application's renderer base, whose address can differ from that of
        // the whole object, so that pointers of the same type are compared.
        EXPECT_EQ(filter->getInner(), static_cast<BackgroundRenderer3D*>(app));

        FrameRateText* text = nullptr;
        for (Control* control : window->getControls())
            if (auto* found = dynamic_cast<FrameRateText*>(control))
                text = found;
        // The frame rate text must be there in developer mode and absent otherwise, so a null text
        // is the right answer in the first round.
        EXPECT_EQ(text != nullptr, devMode);
        if (text) {
            EXPECT_EQ(text->getHorizontalAlignment(), &Alignment::MAX);
            EXPECT_EQ(text->getVerticalAlignment(), &Alignment::MIN);
        }
        Engine::destroyInstance(); // the window goes with its desktop, the application stays whole
    }
}

TEST_F(ApplicationWindowTest, ClosingTheFatalDialogOnTheWindowEndsTheProgram) {
    BasicApplication* app = start(false);
    ASSERT_NE(app, nullptr);
    Quor::Base::BasicAppWindow* window = app->getAppWindow();
    ASSERT_NE(window, nullptr);
    // With a window the error becomes a child dialog and the program goes on; with no window the
    // same call logs the text and requests the quit at once.
    app->showErrorDialog("Error starting level.");
    EXPECT_FALSE(app->isQuitRequested()); // the dialog shows first
    ASSERT_EQ(window->getChildWindows().size(), 1u);
    auto* dialog = dynamic_cast<FatalDialog*>(window->getChildWindows().front());
    ASSERT_NE(dialog, nullptr);
    // The id matters: the application ends the program for the dialog numbered 666, while closing
    // one numbered 665 leaves it running.
    EXPECT_EQ(dialog->getId(), 666);
    ASSERT_FALSE(dialog->getControls().empty());
    auto* message = dynamic_cast<Quor::Interface::StaticText*>(dialog->getControls().front());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getCurrentText(), "Error starting level.");
    EXPECT_EQ(dialog->getDesktop(), window->getDesktop());

    Engine* engine = Engine::getInstance();
    // A frame drawn with the dialog open must not end the program.
    engine->render();
    EXPECT_FALSE(engine->isQuitting());
    dialog->destroy();
    EXPECT_TRUE(window->getChildWindows().empty());
    EXPECT_TRUE(app->isQuitRequested());
    // Closing the dialog only records the request on the application. The engine takes it up in
    // the check pass of its next render, so isQuitting turns true after this call and not before.
    engine->render();
    EXPECT_TRUE(engine->isQuitting());
}
