// The game's settings on a temporary run folder: the kit's services, the XML library and a
// recorded log, and a running engine whose application keeps the players as entities.
#pragma once
#include "engine/base/Application.h"
#include "engine/base/Engine.h"
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/io/Logger.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeJoysticks.h"
#include "tests/support/SettingsFixture.h"

namespace QuorTest {

class GameSettingsFixture : public SettingsFixture {
protected:
    // With a motion controller on the first joystick as the engine's one input device when
    // asked.
    explicit GameSettingsFixture(bool withMotionController = false) {
        factory_.withMotionController = withMotionController;
        joysticks_.devices.resize(withMotionController ? 1 : 0);
        Engine::setApplicationMaker(&RecordingApplication::make);
        Engine::createInstance(factory_);
        // The engine takes its log level from "Quor.ini"; the tests read the warnings.
        theLogger.setLevel(4);
        entitiesAtStart_ = application()->getEntityCount();
    }
    ~GameSettingsFixture() override {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
        theLogger.setLevel(4);
    }

    static Quor::Base::Application* application() {
        return Engine::getInstance()->getApplication();
    }
    // The entities made since the test began: players that a load made and left behind
    // show here.
    uint32_t newEntities() const { return application()->getEntityCount() - entitiesAtStart_; }

private:
    struct Factory : RecordingFactory {
        bool withMotionController = false;
        Quor::Base::Subsystem* createInputSubsystem(Engine& engine) override {
            if (!withMotionController)
                return RecordingFactory::createInputSubsystem(engine);
            auto* input = new Quor::Input::InputSubsystem_Win32;
            input->createDevice(Quor::Input::InputSubsystem::MOTION_CONTROLLER, nullptr);
            return input;
        }
    };

    FakeJoysticks joysticks_;
    Factory factory_;
    uint32_t entitiesAtStart_ = 0;
};

} // namespace QuorTest
