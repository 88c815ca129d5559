// Keys and clicks from a real X server reach the engine's input devices through the
// window, also when they are pressed and let go between two frames. Runs only under the
// end-to-end script that starts an X server for it (QUOR_X_INPUT_TEST set); xdotool plays
// the user.
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/Events.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace QuorTest {
namespace {

namespace Host = Quor::Platform::Host;

// What the command printed, without its line end.
std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

class XInputTest : public EngineTest {
protected:
    // Dispatches the host's messages until the condition holds; false after five seconds.
    bool pumpUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 500; ++i) {
            Host::Message m;
            while (Host::theEvents().peekMessage(m))
                Host::dispatchMessage(m);
            if (condition())
                return true;
            Host::theClock().sleep(10);
        }
        return false;
    }
    // Frames as the main loop runs them, each ended before the next, until the check after a
    // frame's render pass holds; false after thirty seconds.
    bool framesUntil(Engine& engine, const std::function<bool()>& check) {
        for (int i = 0; i < 3000; ++i) {
            Host::Message m;
            while (Host::theEvents().peekMessage(m))
                Host::dispatchMessage(m);
            engine.update();
            engine.render();
            const bool held = check();
            engine.postRender();
            if (held)
                return true;
            Host::theClock().sleep(10);
        }
        return false;
    }
};

TEST_F(XInputTest, KeysAndClicksFromTheXServerReachTheInputDevices) {
    if (!std::getenv("QUOR_X_INPUT_TEST") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the X server of the end-to-end run";
    DefaultEngineSubsystemFactory factory;
    Engine::createInstance(factory);
    Engine* engine = Engine::getInstance();
    const std::string title = "Quor input " + std::to_string(::getpid());
    engine->getWindow()->setTitle(title);
    auto* input = Quor::Input::InputSubsystem::ofEngine();
    ASSERT_NE(input, nullptr);

    const std::string window = output("xdotool search --sync --name '^" + title + "$' | head -n 1");
    ASSERT_FALSE(window.empty());
    // Without a window manager the keyboard follows the pointer.
    ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 200 150").c_str()), 0);
    // The window takes the focus as the pointer enters; a click right after that only
    // focuses it.
    int settle = 0;
    pumpUntil([&] { return ++settle > 20; });
    ASSERT_EQ(std::system("xdotool keydown a && xdotool mousedown 1 && xdotool mousedown 3"), 0);
    const auto& a = Quor::Input::KeyEnumeration::A;
    EXPECT_TRUE(pumpUntil([&] {
        return input->getKeyboard()->isDown(a) && input->getMouse()->getButton(0).isDown() &&
               input->getMouse()->getButton(1).isDown();
    }));
    ASSERT_EQ(std::system("xdotool keyup a && xdotool mouseup 1 && xdotool mouseup 3"), 0);
    EXPECT_TRUE(pumpUntil([&] {
        engine->postRender(); // a release in the frame of its press shows in the next
        return !input->getKeyboard()->isDown(a) && !input->getMouse()->getButton(0).isDown();
    }));

    // Taps between two frames, as on a slow frame: Alt comes by polling only, Return and the
    // button as messages too. Each is seen pressed in one frame and released in a later one.
    ASSERT_EQ(std::system("xdotool key alt && xdotool key Return && xdotool click 1"), 0);
    const auto& keyboard = *input->getKeyboard();
    const auto& left = input->getMouse()->getButton(0);
    const auto& alt = Quor::Input::KeyEnumeration::ALT;
    const auto& enter = Quor::Input::KeyEnumeration::ENTER;
    bool pressed[3] = {}, released[3] = {};
    EXPECT_TRUE(
        framesUntil(*engine,
                    [&] {
                        const bool press[3] = {keyboard.wasPressed(alt), keyboard.wasPressed(enter),
                                               left.wasPressed()};
                        const bool release[3] = {keyboard.wasReleased(alt),
                                                 keyboard.wasReleased(enter), left.wasReleased()};
                        bool all = true;
                        for (int i = 0; i < 3; ++i) {
                            released[i] = released[i] || (pressed[i] && release[i]);
                            pressed[i] = pressed[i] || press[i];
                            all = all && released[i];
                        }
                        return all;
                    }))
        << "pressed/released: Alt " << pressed[0] << "/" << released[0] << ", Return " << pressed[1]
        << "/" << released[1] << ", left button " << pressed[2] << "/" << released[2];
}

} // namespace
} // namespace QuorTest
