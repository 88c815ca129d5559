/*
 * Checks how the input subsystem makes, orders, steps and frees its devices. A subclass replaces
 * the three factory methods with logging devices, so the log shows the order of updates and
 * deletions and proves who owns the devices. createDevice takes a kind (0 mouse, 1 keyboard, 2
 * motion controller) and returns the device's index in the list, or -1 when none was added. The
 * last test uses the real factories over a fake host and fake joysticks and takes one key and one
 * button through a full frame.
 */
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/input/MotionController.h"
#include "engine/input/Mouse_Win32.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeJoysticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Input::InputDevice;
using Quor::Input::InputSubsystem;
using Quor::Input::InputSubsystem_Win32;

namespace {

// Points at the running test's log. Logged devices write through it without a null check, also
// while being deleted, so they must be gone before TearDown clears it.
std::vector<std::string>* gLog = nullptr;

// A device that logs its steps and its end, to show order and ownership.
template <class Base>
struct Logged : Base {
    template <class... A>
    Logged(std::string n, A... a) : Base(a...), name(std::move(n)) {}
    // The override compiles only if Base has a virtual destructor, which deleting a device through
    // a base pointer needs.
    ~Logged() override { gLog->push_back("delete " + name); }
    // Base's own update isn't called, so a logged mouse doesn't poll the host.
    void update() override { gLog->push_back("update " + name); }
    std::string name;
};

// Has no state and answers each query with false, enough for tests that look only at creation and
// order.
struct NoKeyboard : Quor::Input::Keyboard {
    bool hasChanged() const override { return false; }
    bool isDown(const Quor::Input::KeyEnumeration&) const override { return false; }
    bool isHeld(const Quor::Input::KeyEnumeration&) const override { return false; }
    bool hasKeyChanged(const Quor::Input::KeyEnumeration&) const override { return false; }
    bool wasPressed(const Quor::Input::KeyEnumeration&) const override { return false; }
    bool wasReleased(const Quor::Input::KeyEnumeration&) const override { return false; }
};

struct StillController : Quor::Input::MotionController {
    StillController() : MotionController(0) {}
    TVectorN<3, float> getAxes() const override { return {}; }
    TVectorN<3, float> getAcceleration() const override { return {}; }
};

// Makes logged devices; the motion controller throws when asked to.
struct LoggedInput : InputSubsystem {
    // Checked before noController, so a throw wins when both are set.
    bool controllerThrows = false;
    bool noController = false;

protected:
    Quor::Input::Mouse* createMouse(Quor::Graphics::SystemWindow*) override {
        return new Logged<Quor::Input::Mouse_Win32>("mouse");
    }
    Quor::Input::Keyboard* createKeyboard(Quor::Graphics::SystemWindow*) override {
        return new Logged<NoKeyboard>("keyboard");
    }
    Quor::Input::MotionController* createMotionController(Quor::Graphics::SystemWindow*) override {
        // This throws a std::string, while the Win32 controller throws a C string; createDevice
        // has to turn either into -1.
        if (controllerThrows)
            throw std::string("unplugged");
        if (noController)
            return nullptr;
        return new Logged<StillController>("controller");
    }
};

struct InputSubsystemTest : ::testing::Test {
    // The fakes are members, so they exist before a test makes its devices and outlive them.
    QuorTest::FakeHost host;
    QuorTest::FakeJoysticks joysticks;
    std::vector<std::string> log;
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
};

} // namespace

TEST_F(InputSubsystemTest, DevicesAreMadeOnceEachAndSteppedInOrder) {
    {
        LoggedInput input;
        EXPECT_EQ(input.getName(), "Input Subsystem");
        // The index follows the order of creation, not the kind: the keyboard, kind 1, comes first
        // and gets 0.
        EXPECT_EQ(input.createDevice(1, nullptr), 0);
        EXPECT_EQ(input.createDevice(0, nullptr), 1);
        EXPECT_EQ(input.createDevice(2, nullptr), 2);
        // There is room for one device of each kind. A second one, like an unknown kind, is
        // refused and leaves the list at three.
        EXPECT_EQ(input.createDevice(0, nullptr), -1);
        EXPECT_EQ(input.createDevice(1, nullptr), -1);
        EXPECT_EQ(input.createDevice(2, nullptr), -1);
        EXPECT_EQ(input.createDevice(3, nullptr), -1);
        EXPECT_EQ(input.createDevice(-1, nullptr), -1);
        EXPECT_EQ(input.getDevices().size(), 3u);
        EXPECT_EQ(static_cast<InputDevice*>(input.getKeyboard()), input.getDevices()[0]);
        EXPECT_EQ(static_cast<InputDevice*>(input.getMouse()), input.getDevices()[1]);
        EXPECT_TRUE(input.hasMotionController());
        input.update();
        EXPECT_EQ(log, (std::vector<std::string>{"update keyboard", "update mouse",
                                                 "update controller"}));
        // Emptied so that the check after the scope sees just the deletions.
        log.clear();
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"delete keyboard", "delete mouse", "delete controller"}));
}

TEST_F(InputSubsystemTest, AMotionControllerThatCantBeMadeIsLeftOut) {
    // The first pass throws and the second returns null. Both must end alike, with no entry in the
    // device list or the update list.
    for (bool throws : {true, false}) {
        LoggedInput input;
        input.controllerThrows = throws;
        input.noController = !throws;
        EXPECT_EQ(input.createDevice(0, nullptr), 0);
        EXPECT_EQ(input.createDevice(2, nullptr), -1);
        EXPECT_FALSE(input.hasMotionController());
        EXPECT_EQ(input.getMotionController(), nullptr);
        EXPECT_EQ(input.getDevices().size(), 1u);
        EXPECT_EQ(input.getUpdateList().size(), 1u);
        // The next device still gets the next index.
        EXPECT_EQ(input.createDevice(1, nullptr), 1);
        log.clear();
    }
}

TEST_F(InputSubsystemTest, TheSystemDevices) {
    InputSubsystem_Win32 input;
    EXPECT_EQ(input.createDevice(0, nullptr), 0);
    EXPECT_EQ(input.createDevice(1, nullptr), 1);
    EXPECT_NE(dynamic_cast<Quor::Input::Mouse_Win32*>(input.getMouse()), nullptr);
    EXPECT_NE(dynamic_cast<Quor::Input::Keyboard_Win32*>(input.getKeyboard()), nullptr);
    EXPECT_EQ(input.createDevice(2, nullptr), -1); // no controller attached
    joysticks.devices.resize(1);
    // The failed attempt above doesn't use up the kind, so a controller attached later can still
    // be made.
    EXPECT_EQ(input.createDevice(2, nullptr), 2);
    EXPECT_TRUE(input.hasMotionController());

    // A frame through the subsystem's steps: message, poll, end of frame.
    auto* keyboard = dynamic_cast<Quor::Input::Keyboard_Win32*>(input.getKeyboard());
    // The host's state is set along with the message because update polls it too; the two must
    // count as one press.
    host.setKey(0x0D, true);
    keyboard->onKeyMessage(0x0D, true);
    host.buttons[0] = true;
    input.getMouse()->setButtonState(0, true);
    input.update();
    input.render();
    // Presses are read before postRender, which ends the frame. After it the same key counts as
    // held and the button no longer as pressed.
    EXPECT_TRUE(keyboard->wasPressed(Quor::Input::KeyEnumeration::ENTER));
    EXPECT_TRUE(input.getMouse()->getButton(0).wasPressed());
    input.postRender();
    input.update();
    EXPECT_TRUE(keyboard->isHeld(Quor::Input::KeyEnumeration::ENTER));
    EXPECT_FALSE(input.getMouse()->getButton(0).wasPressed());
}
