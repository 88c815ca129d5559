/*
 * Checks the motion controller against scripted joysticks: how it finds and opens a device, how
 * readings become accelerations, and how buttons change from frame to frame. The constructor does
 * the whole search and throws a C string when a step fails. After that each update takes one
 * reading, which moves both axes and buttons on, while an update without a reading leaves both as
 * they were. The fake keeps track of opened and closed handles, so leaks show up as well.
 */
#include "engine/input/MotionController_Win32.h"
#include "tests/support/FakeJoysticks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Quor::Input::MotionController_Win32;
using QuorTest::FakeJoysticks;

namespace {

// Catches C strings alone, so an exception of another type fails the test instead of passing as a
// text. A controller that could be made is closed again at the end of the try block.
std::string makingFailure() {
    try {
        MotionController_Win32 controller;
    } catch (const char* text) {
        return text;
    }
    return "";
}

// The results are compared exactly, so the steps must match the controller's: 9.8f is widened to
// double, with its float rounding, and only the quotient goes back to float. A reading of 400
// gives 9.8f again.
float accelerationOf(int32_t raw) { return static_cast<float>(double(raw) * double(9.8f) / 400.0); }

} // namespace

TEST(MotionController, EveryFailedStepOfMakingItHasItsText) {
    struct Case {
        const char* text;
        void (*script)(FakeJoysticks&);
    };
    const Case cases[] = {
        {"Can't create DirectInput8 object", [](FakeJoysticks& j) { j.initializeFails = true; }},
        {"Couldn't find a motion controller device", [](FakeJoysticks& j) { j.countFails = true; }},
        {"Couldn't find or create Direct Input motion controller device", [](FakeJoysticks&) {}},
        {"Couldn't find or create Direct Input motion controller device",
         [](FakeJoysticks& j) {
             j.devices.resize(2);
             // The search ends at the first device that won't open, so the second one isn't tried
             // and the text is the same as with no devices.
             j.devices[0].opens = false;
         }},
    };
    for (const Case& c : cases) {
        FakeJoysticks joysticks;
        c.script(joysticks);
        EXPECT_EQ(makingFailure(), c.text);
        // A failed construction must not leave a handle open.
        EXPECT_TRUE(joysticks.opened.empty()) << c.text;
    }
}

TEST(MotionController, TheLastControllerThatOpensIsUsed) {
    FakeJoysticks joysticks;
    joysticks.devices.resize(4);
    joysticks.devices[3].opens = false; // ends the search: 2 is the last one opened
    // Button 0 is down on device 2 alone, so the press below proves which device is read.
    joysticks.devices[2].state.buttons[0] = 0x80;
    {
        MotionController_Win32 controller;
        ASSERT_EQ(joysticks.opened.size(), 1u);
        EXPECT_EQ(joysticks.opened.begin()->second, 2);
        // Each device that opens replaces the one before it, whose handle is closed.
        EXPECT_EQ(joysticks.closed.size(), 2u); // 0 and 1 were let go
        controller.update();
        EXPECT_TRUE(controller.getButton(0).wasPressed());
    }
    // The destructor closes the last handle.
    EXPECT_TRUE(joysticks.opened.empty());
}

TEST(MotionController, AxesAreAccelerationsOfTheReadings) {
    struct Case {
        int32_t raw;
        float value;
    };
    const Case cases[] = {{1000, 24.5f}, {-400, -9.8f},   {400, 9.8f},
                          {0, 0.0f},     {-1000, -24.5f}, {1, 0.0245f}};
    for (const Case& c : cases) {
        FakeJoysticks joysticks;
        joysticks.devices.resize(1);
        joysticks.devices[0].state.x = c.raw;
        joysticks.devices[0].state.y = -c.raw;
        // Whole-number division, as in the expected value below: a raw 1 gives 0 here.
        joysticks.devices[0].state.z = c.raw / 2;
        MotionController_Win32 controller;
        controller.update();
        EXPECT_FLOAT_EQ(controller.getAxes()[0], c.value) << c.raw;
        // Computed in double, stored as float.
        EXPECT_EQ(controller.getAxes()[0], accelerationOf(c.raw));
        EXPECT_EQ(controller.getAxes()[1], accelerationOf(-c.raw));
        EXPECT_EQ(controller.getAcceleration()[2], accelerationOf(c.raw / 2));
    }
}

TEST(MotionController, AButtonPressShowsForOneReadFrame) {
    FakeJoysticks joysticks;
    joysticks.devices.resize(1);
    MotionController_Win32 controller;
    ASSERT_EQ(controller.getButtonCount(), 2);
    // Refers to the fake's own state, so changes reach the next update. Resizing devices after
    // this could leave it dangling.
    auto& state = joysticks.devices[0].state;

    controller.update();
    EXPECT_FALSE(controller.wasAnyButtonPressed());
    state.buttons[1] = 0x80;
    controller.update();
    EXPECT_TRUE(controller.wasAnyButtonPressed());
    EXPECT_TRUE(controller.getButton(1).wasPressed());
    EXPECT_FALSE(controller.getButton(0).isDown());
    controller.update();
    EXPECT_FALSE(controller.wasAnyButtonPressed());
    EXPECT_TRUE(controller.getButton(1).isDown());
    // All bits but the top one are set, and the button still counts as up.
    state.buttons[1] = 0x7F; // only bit 7 counts
    controller.update();
    EXPECT_TRUE(controller.getButton(1).wasReleased());
    EXPECT_THROW(controller.getButton(2), std::out_of_range);
    EXPECT_THROW(controller.getButton(-1), std::out_of_range);
}

// Without a reading the frame doesn't move on either, so the press from the frame before is still
// reported.
TEST(MotionController, AFrameWithoutAReadingKeepsValuesAndButtons) {
    FakeJoysticks joysticks;
    joysticks.devices.resize(1);
    MotionController_Win32 controller;
    auto& device = joysticks.devices[0];
    device.state.x = 400;
    device.state.buttons[0] = 0x80;
    controller.update();
    ASSERT_TRUE(controller.wasAnyButtonPressed());

    device.state.x = 800;
    device.attached = false;
    controller.update();
    EXPECT_EQ(controller.getAxes()[0], 9.8f);
    EXPECT_TRUE(controller.wasAnyButtonPressed());

    // Now the 800 is read, giving 800 * 9.8 / 400 = 19.6. The button is still down, so it turns
    // from pressed to held.
    device.attached = true;
    controller.update();
    EXPECT_EQ(controller.getAxes()[0], 19.6f);
    EXPECT_FALSE(controller.wasAnyButtonPressed());
}
