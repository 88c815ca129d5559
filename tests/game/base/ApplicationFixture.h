// The game's application on a running engine, headless: the scripted host's mouse and keys,
// the real interface, an 800 x 600 engine window that draws nothing (its desktop is the one
// under test), a recording render context for the levels, the run folder's levels (or none),
// the scripted clock, so that every frame lasts exactly as long as the test says, and the
// menus' cues recorded.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/Engine.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/interface/Desktop.h"
#include "game/base/Application.h"
#include "game/base/EngineHooks.h"
#include "game/config/SettingsManager.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeJoysticks.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/FakeSystemWindow.h"
#include "tests/support/InterfaceEngine.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/RecordingSoundSet.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace QuorTest {

class ApplicationEngineFactory : public InterfaceEngineFactory {
public:
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine& engine) override {
        auto* context = new RecordingRenderContext;
        engine.setRenderContext(Quor::Std::Ref<Quor::Graphics::RenderContext>(context));
        context->initialize();
        window = Quor::Std::Ref<FakeSystemWindow>(
            new FakeSystemWindow(adapter.get(), rect(0, 0, 800, 600)));
        window->initialize();
        engine.setWindow(Quor::Std::Ref<Quor::Graphics::SystemWindow>(window));
        return nullptr;
    }

    Quor::Std::Ref<FakeAdapter> adapter{new FakeAdapter({800, 600, 24, 60})};
    Quor::Std::Ref<FakeSystemWindow> window;
};

class ApplicationFixture : public ::testing::Test {
public:
    void TearDown() override { stop(); }

    // The engine's shut-down, which saves the settings; once.
    void stop() {
        cues.reset();           // its sound set goes with the settings at shut-down
        factory.window.reset(); // the engine lets go of its window before its devices
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
        engine = nullptr;
        app = nullptr;
    }

    // The engine with the game's application, started in a folder with the shipped levels,
    // or with an empty "Levels".
    Vantor::Base::Application& start(bool withLevels = true) {
        std::ofstream("Quor.ini") << "engine.randseed = 1\n";
        if (withLevels)
            linkShippedLevels();
        else
            std::filesystem::create_directory("Levels");
        Engine::setApplicationMaker(&createApplication);
        engine = Engine::createInstance(factory);
        app = dynamic_cast<Vantor::Base::Application*>(engine->getApplication());
        cues = std::make_unique<RecordingSoundSet>(
            *Vantor::Config::SettingsManager::getInstance().getSoundSet(),
            std::initializer_list<const char*>{"Quitter", "EveryonesaWinner"});
        return *app;
    }

    // One engine frame of ms milliseconds (100 at most counts, as the frame clock clamps).
    void frame(uint32_t ms = 100) {
        clock.now += ms;
        engine->update();
        engine->render();
        engine->postRender();
    }
    void frames(int n, uint32_t ms = 100) {
        for (int i = 0; i < n; ++i)
            frame(ms);
    }
    void mouse(int x, int y) {
        host.cursorX = x;
        host.cursorY = y;
    }
    void key(const Quor::Input::KeyEnumeration& k, bool down) {
        host.setKey(Quor::Input::Keyboard_Win32::getVirtualKey(k), down);
    }
    // Down in one frame, up in the next.
    void tap(const Quor::Input::KeyEnumeration& k) {
        key(k, true);
        frame(16);
        key(k, false);
        frame(16);
    }
    void press(int button) {
        host.buttons[button] = true;
        frame(16);
        host.buttons[button] = false;
        frame(16);
    }
    // A left click at the centre of the component.
    void clickCentreOf(const Quor::Interface::Component& c) {
        const Quor::TBoundingBox<2, int> b = c.getAbsoluteBounds();
        mouse((b.min[0] + b.max[0]) / 2, (b.min[1] + b.max[1]) / 2);
        frame(16);
        press(0);
    }

    Quor::Base::BasicAppWindow& window() const { return *app->getAppWindow(); }
    Quor::Interface::Desktop& desktop() const { return *window().getDesktop(); }
    // The front window of the application's window, as a T; null when it is none.
    template <class T>
    T* front() const {
        const auto& windows = window().getChildWindows();
        return windows.empty() ? nullptr : dynamic_cast<T*>(windows.front());
    }

    TempDir folder;
    FakeClock clock;
    FakeHost host;
    FakeJoysticks joysticks;
    FakeMessageBox messages;
    ApplicationEngineFactory factory;
    Engine* engine = nullptr;
    Vantor::Base::Application* app = nullptr;
    std::unique_ptr<RecordingSoundSet> cues;
};

} // namespace QuorTest
