// Taps shorter than a frame on the system's host (SDL's offscreen video): a key or button
// pressed and let go between two frames reaches the keyboard, the mouse and the desktop as
// a press in the next frame and a release in the one after, as slow as the frames may be.
// Events are pushed into SDL's queue as the system would deliver them.
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/interface/Button.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/platform/host/Events.h"
#include "engine/platform/win32/SystemWindow_Win32.h"

#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace QuorTest {
namespace {

namespace Host = Quor::Platform::Host;
using K = Quor::Input::KeyEnumeration;

class CountingButton : public Quor::Interface::Button {
public:
    explicit CountingButton(Quor::Interface::Desktop* desktop)
        : Component(desktop), Button(desktop) {}
    void onClick() override { ++clicks; }
    int clicks = 0;
};

class ShortTapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile("Quor.ini", "graphics.size.x = 200\ngraphics.size.y = 100\n");
        Engine::setApplicationMaker(nullptr);
        engine = Engine::createInstance(factory);
        ASSERT_NE(engine->getWindow(), nullptr);
        input = Quor::Input::InputSubsystem::ofEngine();
        ASSERT_NE(input, nullptr);
        auto* system =
            dynamic_cast<Quor::Platform::Win32::Graphics::SystemWindow_Win32*>(engine->getWindow());
        ASSERT_NE(system, nullptr);
        window = system->getHandle();
        frame();
    }
    void TearDown() override { Engine::destroyInstance(); }

    // One pass of the main loop, the messages, then the frame, up to the end of its render
    // pass, where the devices answer for the frame; the next pass ends it first.
    void frame() {
        if (inFrame)
            engine->postRender();
        Host::Message m;
        while (Host::theEvents().peekMessage(m))
            Host::dispatchMessage(m);
        engine->update();
        engine->render();
        inFrame = true;
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A key's press or release, or with repeat a held key's repeated press.
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = k;
        push(e);
    }
    void tapKey(SDL_Keycode k) {
        key(k, true);
        key(k, false);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    Quor::Input::Keyboard& keyboard() const { return *input->getKeyboard(); }
    const Quor::Input::DeviceButton& left() const { return input->getMouse()->getButton(0); }

    TempDir folder;
    FakeMessageBox messages;
    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Input::InputSubsystem* input = nullptr;
    Host::WindowId window = Host::NO_WINDOW;
    bool inFrame = false;
};

TEST_F(ShortTapsTest, KeysTappedBetweenTwoFramesArePressedInTheNextAndReleasedInTheOneAfter) {
    // Return comes as messages too; Alt and F10 come by polling only.
    const std::vector<std::pair<SDL_Keycode, const K*>> keys = {
        {SDLK_RETURN, &K::ENTER}, {SDLK_LALT, &K::ALT}, {SDLK_F10, &K::F10}};
    for (const auto& [sdl, k] : keys)
        tapKey(sdl);
    frame();
    for (const auto& [sdl, k] : keys)
        EXPECT_TRUE(keyboard().wasPressed(*k)) << k->getName();
    frame();
    for (const auto& [sdl, k] : keys) {
        EXPECT_TRUE(keyboard().wasReleased(*k)) << k->getName();
        EXPECT_FALSE(keyboard().isDown(*k)) << k->getName();
    }
    frame();
    for (const auto& [sdl, k] : keys)
        EXPECT_FALSE(keyboard().hasKeyChanged(*k)) << k->getName();
}

TEST_F(ShortTapsTest, AKeyThatCameByPollingWithAltHeldIsNotLostToALaterTap) {
    // Q pressed and let go with Alt held reaches the keyboard by polling only.
    for (const auto& [k, down] : std::vector<std::pair<SDL_Keycode, bool>>{
             {SDLK_LALT, true}, {SDLK_q, true}, {SDLK_q, false}, {SDLK_LALT, false}}) {
        key(k, down);
        frame();
    }
    ASSERT_FALSE(keyboard().isDown(K::Q));
    tapKey(SDLK_q);
    frame();
    EXPECT_TRUE(keyboard().wasPressed(K::Q));
    frame();
    EXPECT_TRUE(keyboard().wasReleased(K::Q));
}

TEST_F(ShortTapsTest, AKeyHeldOverSlowFramesDelaysNeitherItsReleaseNorAChordAfterIt) {
    // Held, F4 repeats its press many times in a slow frame.
    const auto repeats = [&] {
        for (int i = 0; i < 12; ++i)
            key(SDLK_F4, true, true);
    };
    key(SDLK_F4, true);
    frame();
    ASSERT_TRUE(keyboard().wasPressed(K::F4));
    repeats();
    frame();
    repeats();
    key(SDLK_F4, false);
    frame();
    EXPECT_TRUE(keyboard().wasReleased(K::F4));
    // Alt+F4, which comes by polling only, still ends the program.
    key(SDLK_LALT, true);
    frame();
    key(SDLK_F4, true);
    frame();
    EXPECT_TRUE(keyboard().wasPressed(K::F4));
    EXPECT_TRUE(engine->isQuitting());
    key(SDLK_F4, false);
    key(SDLK_LALT, false);
    frame();
}

TEST_F(ShortTapsTest, AClickBetweenTwoFramesReachesTheMouseAndClicksTheButtonUnderIt) {
    Quor::Interface::Desktop* desktop = engine->getWindow()->getDesktop();
    auto* button = new CountingButton(desktop);
    button->setBounds(Quor::TBoundingBox<2, int>(Quor::Vector2i(40, 30), Quor::Vector2i(120, 60)));
    desktop->getDesktopWindow()->addControl(button);
    mouse(SDL_MOUSEMOTION, 80, 45);
    frame();

    mouse(SDL_MOUSEBUTTONDOWN, 80, 45);
    mouse(SDL_MOUSEBUTTONUP, 80, 45);
    frame();
    EXPECT_TRUE(left().wasPressed());
    EXPECT_EQ(button->clicks, 0) << "a click comes with its release";
    frame();
    EXPECT_TRUE(left().wasReleased());
    EXPECT_EQ(button->clicks, 1);
    frame();
    EXPECT_FALSE(left().hasChanged());
    EXPECT_EQ(button->clicks, 1);
}

} // namespace
} // namespace QuorTest
