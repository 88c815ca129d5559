// The motion controller on SDL's own joysticks, with virtual joysticks standing in for
// attached game controllers.
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/MotionController_Win32.h"
#include "engine/platform/host/Joysticks.h"
#include "tests/support/ThrownText.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Input::MotionController_Win32;
using QuorTest::thrownText;

namespace {

// SDL's joysticks are shared by the whole process, so each test must remove the ones it attached
// or the next test would find them.
struct VirtualJoysticks : ::testing::Test {
    std::vector<SDL_Joystick*> handles;

    // A failed assert here makes the test skip its body, which could do nothing without SDL's
    // joysticks.
    void SetUp() override { ASSERT_TRUE(Quor::Platform::Host::theJoysticks().initialize()); }
    void TearDown() override {
        // Handles are closed before their devices are detached.
        for (SDL_Joystick* j : handles)
            SDL_JoystickClose(j);
        // Detaching moves the remaining joysticks down by one, so index 0 is taken each time. The
        // loop stops at a joystick that isn't virtual, which it couldn't detach.
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0))
            SDL_JoystickDetachVirtual(0);
    }

    // Attaches a game controller with three axes and two buttons; the handle sets its values.
    SDL_Joystick* attach() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 2, 0);
        // Expectations rather than asserts, because an assert can't be used in a function that
        // returns a value.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        handles.push_back(j);
        return j;
    }
};

} // namespace

TEST_F(VirtualJoysticks, AxesAreScaledToAccelerations) {
    SDL_Joystick* j = attach();
    // Made after the joystick is attached, since the constructor searches for one and throws if
    // there is none.
    MotionController_Win32 controller;
    struct Case {
        Sint16 value;
        float expected;
    };
    // Full deflection reads 1000, 40 % of it -400 (one gravity down).
    const Case cases[] = {{32767, 24.5f}, {-13107, -9.8f}, {0, 0.0f}, {-32768, -24.5f}};
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(j, 0, c.value);
        SDL_JoystickSetVirtualAxis(j, 1, c.value);
        SDL_JoystickSetVirtualAxis(j, 2, c.value);
        controller.update();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_FLOAT_EQ(controller.getAxes()[axis], c.expected) << c.value << " axis " << axis;
    }
}

TEST_F(VirtualJoysticks, AButtonPressShowsForOneFrameAndADetachedControllerKeepsItsState) {
    SDL_Joystick* j = attach();
    MotionController_Win32 controller;
    // A first frame with the buttons up, so that the next reading is a change.
    controller.update();
    EXPECT_FALSE(controller.wasAnyButtonPressed());
    SDL_JoystickSetVirtualButton(j, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(j, 1, 13107);
    controller.update();
    EXPECT_TRUE(controller.wasAnyButtonPressed());
    EXPECT_TRUE(controller.getButton(0).wasPressed());
    EXPECT_FLOAT_EQ(controller.getAxes()[1], 9.8f);

    // The handle stays open, but there is nothing left to read from it. The update then changes
    // nothing, so the press shows for a second frame and the axis keeps 9.8.
    SDL_JoystickDetachVirtual(0);
    controller.update();
    EXPECT_TRUE(controller.wasAnyButtonPressed());
    EXPECT_FLOAT_EQ(controller.getAxes()[1], 9.8f);
}

TEST_F(VirtualJoysticks, TheLastAttachedControllerIsUsed) {
    attach();
    SDL_Joystick* second = attach();
    MotionController_Win32 controller;
    // Pressed on the second joystick alone; a controller that read the first would see button 1
    // up.
    SDL_JoystickSetVirtualButton(second, 1, SDL_PRESSED);
    controller.update();
    EXPECT_TRUE(controller.getButton(1).wasPressed());
}

TEST_F(VirtualJoysticks, WithoutAControllerTheInputSubsystemGoesOnWithoutOne) {
    // A real controller plugged into the machine would be found and opened, so the test stops here
    // in that case.
    ASSERT_EQ(SDL_NumJoysticks(), 0);
    EXPECT_EQ(thrownText([] { MotionController_Win32 controller; }),
              "Couldn't find or create Direct Input motion controller device");
    // The same failure inside createDevice doesn't escape as an exception; it comes back as -1.
    Quor::Input::InputSubsystem_Win32 input;
    EXPECT_EQ(input.createDevice(2, nullptr), -1);
    EXPECT_FALSE(input.hasMotionController());
}
