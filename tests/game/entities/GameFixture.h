// A running engine for the game's rules and states: the level fixture's recording context
// and linked "Levels", the system's mouse and keyboard (and, when asked, a motion
// controller) read from a scripted host, and a game of two players who have no level of
// play yet.
#pragma once
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/input/Mouse.h"

#include "tests/game/entities/level/LevelFixture.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeJoysticks.h"
#include "tests/support/TestGame.h"

namespace QuorTest {

using Quor::Entities::EntityHandle;

class SystemInputFactory : public QuorTest::ActorFactory {
public:
    bool withMotionController = false;
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override {
        auto* input = new Quor::Input::InputSubsystem_Win32;
        input->createDevice(Quor::Input::InputSubsystem::MOUSE, nullptr);
        input->createDevice(Quor::Input::InputSubsystem::KEYBOARD, nullptr);
        if (withMotionController)
            input->createDevice(Quor::Input::InputSubsystem::MOTION_CONTROLLER, nullptr);
        return input;
    }
};

class GameFixture : public QuorTest::LevelFixture {
protected:
    explicit GameFixture(bool withMotionController = false) {
        inputFactory.withMotionController = withMotionController;
        joysticks.devices.resize(withMotionController ? 1 : 0);
    }

    QuorTest::RecordingFactory& engineFactory() override { return inputFactory; }

    // A game of that many players, made the application's game, its players made.
    Vantor::Entities::Game& newGame(uint32_t players) {
        auto* made = new QuorTest::TestGame(app, players, false);
        app->addChild(EntityHandle<Quor::Entities::Entity>(made));
        app->setGame(made);
        made->start();
        return *made;
    }

    Quor::Input::InputSubsystem& input() const { return *Quor::Input::InputSubsystem::ofEngine(); }
    // One frame of input: the host's messages, the devices poll the host, the body runs, the
    // frame ends.
    template <class Body>
    void frame(Body body) {
        host.pump();
        input().update();
        body();
        input().postRender();
    }

    QuorTest::FakeHost host;
    QuorTest::FakeJoysticks joysticks;
    SystemInputFactory inputFactory;
};

} // namespace QuorTest
