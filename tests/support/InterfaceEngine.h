// A running engine for interface tests, in a fresh folder: the real input subsystem over
// the scripted host (the test sets the cursor, the buttons and the keys), the real interface
// subsystem, and an 800 x 600 recording target whose desktop is the one under test. The
// frame clock reads the scripted clock, so rest times are exact.
#pragma once
#include "engine/base/Engine.h"
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/InterfaceSubsystem.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/InterfaceRenderContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace QuorTest {

class InterfaceEngineFactory : public EngineSubsystemFactory {
public:
    Quor::Filesystem::StorageSubsystem*
    createStorageSubsystem(Engine&,
                           std::unique_ptr<Quor::Filesystem::StorageDevice>& device) override {
        auto* storage = new Quor::Filesystem::StorageSubsystem;
        storage->addDevice(device.release());
        return storage;
    }
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override {
        auto* input = new Quor::Input::InputSubsystem_Win32;
        input->createDevice(Quor::Input::InputSubsystem::MOUSE, nullptr);
        input->createDevice(Quor::Input::InputSubsystem::KEYBOARD, nullptr);
        if (withMotionController)
            input->createDevice(Quor::Input::InputSubsystem::MOTION_CONTROLLER, nullptr);
        return input;
    }
    Quor::Interface::InterfaceSubsystem* createInterfaceSubsystem(Engine&) override {
        return new Quor::Interface::InterfaceSubsystem;
    }
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine&) override { return nullptr; }
    Quor::Base::Subsystem* createAudioSubsystem(Engine&) override { return nullptr; }
    // None unless the test gives a maker.
    Quor::Base::Subsystem* createGeometrySubsystem(Engine&) override {
        return makeGeometry ? makeGeometry() : nullptr;
    }

    std::function<Quor::Base::Subsystem*()> makeGeometry;
    // A motion controller too, on the host's first joystick (a FakeJoysticks with a device).
    bool withMotionController = false;
};

class InterfaceEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::setApplicationMaker(makeApplication);
        engine = Engine::createInstance(factory);
        context = Quor::Std::Ref<InterfaceRenderContext>(new InterfaceRenderContext);
        context->initialize();
        engine->setRenderContext(Quor::Std::Ref<Quor::Graphics::RenderContext>(context));
        target = context->makeTarget(800, 600);
        ASSERT_TRUE(target->initialize());
        desktop = target->getDesktop();
        ASSERT_NE(desktop, nullptr);
        context->clearCalls();
    }
    void TearDown() override {
        target.reset();
        Engine::destroyInstance();
        context.reset();
    }

    Quor::Interface::DesktopWindow& root() const { return *desktop->getDesktopWindow(); }

    // One engine frame of ms milliseconds: the devices poll the host, the desktop processes
    // the input, the devices end their frame.
    void frame(uint32_t ms = 16) {
        clock.now += ms;
        engine->update();
        engine->render();
        engine->postRender();
    }
    // The cursor at (x, y) of the desktop, and the buttons as given, for the next frame.
    void mouse(int x, int y) {
        host.cursorX = x;
        host.cursorY = y;
    }
    void button(int index, bool down) { host.buttons[index] = down; }
    // A left press at (x, y) in one frame, its release in the next.
    void click(int x, int y) {
        mouse(x, y);
        button(0, true);
        frame();
        button(0, false);
        frame();
    }
    void key(const Quor::Input::KeyEnumeration& k, bool down) {
        host.setKey(Quor::Input::Keyboard_Win32::getVirtualKey(k), down);
    }
    // The keys pressed together in one frame, then released together in the next.
    void tap(std::initializer_list<const Quor::Input::KeyEnumeration*> keys) {
        for (auto* k : keys)
            key(*k, true);
        frame();
        for (auto* k : keys)
            key(*k, false);
        frame();
    }
    // The desktop drawn into the target, with the draws of this frame only.
    void draw() {
        context->draws.clear();
        target->render();
    }

    TempDir folder;
    FakeClock clock;
    FakeHost host;
    FakeMessageBox messages;
    InterfaceEngineFactory factory;
    // The engine's application, made by this maker when a test sets one before SetUp (for an
    // entity registry, for example); none by default.
    Quor::Base::Application* (*makeApplication)() = nullptr;
    Engine* engine = nullptr;
    Quor::Std::Ref<InterfaceRenderContext> context;
    Quor::Std::Ref<QuorTest::RecordingRenderTarget> target;
    Quor::Interface::Desktop* desktop = nullptr;
};

} // namespace QuorTest
