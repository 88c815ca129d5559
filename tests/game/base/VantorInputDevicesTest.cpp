// The game's engine gets its mouse and keyboard, and a motion controller only when one can
// be made: after the first frame, or when it is first asked for.
#include "engine/input/InputSubsystem.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/input/MotionController.h"
#include "engine/input/Mouse_Win32.h"
#include "game/base/VantorEngineSubsystemFactory.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeJoysticks.h"

#include <gtest/gtest.h>

namespace {

// Each test starts an engine from the game's own factory over a fake host and fake joysticks, then
// looks at what the input subsystem lists. A test that wants a controller adds one fake joystick
// before start(); the other leaves the list empty. The controller is made at the first
// postRender() or at the first question about it, whichever comes first, and the joysticks' count
// of initializations shows when that happened.
class VantorInputDevices : public QuorTest::EngineTest {
protected:
    QuorTest::FakeHost host;
    QuorTest::FakeJoysticks joysticks;

    // The factory lives only for this call, so the engine has to be fully made when
    // createInstance() returns. A null engine marks the test as failed but does not stop it, so
    // callers assert the returned subsystem before they use it.
    Quor::Input::InputSubsystem* start() {
        Vantor::Base::VantorEngineSubsystemFactory factory;
        Engine* engine = Engine::createInstance(factory);
        EXPECT_NE(engine, nullptr);
        return Quor::Input::InputSubsystem::ofEngine();
    }
};

} // namespace

TEST_F(VantorInputDevices, MouseKeyboardAndTheAttachedMotionController) {
    joysticks.devices.resize(1);
    Quor::Input::InputSubsystem* input = start();
    ASSERT_NE(input, nullptr);
    // No frame has run yet and nothing has named the controller, so finding three devices here
    // shows that getDevices() itself makes it.
    ASSERT_EQ(input->getDevices().size(), 3u);
    EXPECT_NE(dynamic_cast<Quor::Input::Mouse_Win32*>(input->getMouse()), nullptr);
    EXPECT_NE(dynamic_cast<Quor::Input::Keyboard_Win32*>(input->getKeyboard()), nullptr);
    ASSERT_TRUE(input->hasMotionController());
    EXPECT_EQ(static_cast<Quor::Input::InputDevice*>(input->getMotionController()),
              input->getDevices()[2]);

    // The engine's frame polls the controller.
    joysticks.devices[0].state.buttons[0] = 0x80;
    Engine::getInstance()->update();
    EXPECT_TRUE(input->getMotionController()->wasAnyButtonPressed());
}

TEST_F(VantorInputDevices, WithoutAControllerTheEngineStillStartsAndRuns) {
    Quor::Input::InputSubsystem* input = start();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->getDevices().size(), 2u);
    EXPECT_FALSE(input->hasMotionController());
    Engine* engine = Engine::getInstance();
    host.buttons[0] = true;
    input->getMouse()->setButtonState(0, true);
    engine->update();
    engine->render();
    EXPECT_TRUE(input->getMouse()->getButton(0).wasPressed());
    // This is where the controller is tried for the first time after a frame; finding no joystick
    // must not make the engine quit.
    engine->postRender();
    EXPECT_FALSE(engine->isQuitting());
}

TEST_F(VantorInputDevices, TheJoystickStartWaitsForTheEndOfTheFirstFrame) {
    joysticks.devices.resize(1);
    ASSERT_NE(start(), nullptr);
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    Engine* engine = Engine::getInstance();
    engine->update();
    engine->render();
    EXPECT_EQ(joysticks.initializations, 0) << "the first frame is drawn without it";
    // getMadeMotionController() looks without making. hasMotionController() or getDevices() would
    // create the controller here and spoil the check that follows.
    EXPECT_EQ(input->getMadeMotionController(), nullptr);
    engine->postRender();
    EXPECT_EQ(joysticks.initializations, 1);
    EXPECT_NE(input->getMadeMotionController(), nullptr);
    EXPECT_EQ(input->getDevices().size(), 3u);
}

TEST_F(VantorInputDevices, AskingForTheMotionControllerMakesItAtOnce) {
    joysticks.devices.resize(1);
    Quor::Input::InputSubsystem* input = start();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(joysticks.initializations, 0);
    EXPECT_TRUE(input->hasMotionController());
    EXPECT_EQ(joysticks.initializations, 1);
    Engine::getInstance()->postRender(); // made once
    EXPECT_EQ(joysticks.initializations, 1);
}
