// A running engine for the game's settings outside the test suites: no subsystems, an
// application whose entity registry keeps the players that a load makes, and the kit's
// settings services installed (a native storage on the current folder and the silent audio
// subsystem). No test framework needed: the benchmarks and fuzz targets use it.
#pragma once
#include "engine/audio/NullAudioSubsystem.h"
#include "engine/base/DefaultApplication.h"
#include "engine/base/Engine.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/Logger.h"
#include "gamekit/config/EngineServices.h"
#include "tests/support/EmptyFactory.h"

namespace QuorTest {

class SettingsEngine {
public:
    // The log writes up to that level.
    explicit SettingsEngine(int logLevel) {
        Engine::setApplicationMaker(&makeApplication);
        Engine::createInstance(factory_);
        theLogger.setLevel(logLevel);
        services_.audio = &audio_;
        services_.storage = &storage_;
        QuorGK::Config::installEngineServices(&services_);
    }
    ~SettingsEngine() {
        QuorGK::Config::installEngineServices(nullptr);
        Engine::destroyInstance();
    }
    SettingsEngine(const SettingsEngine&) = delete;
    SettingsEngine& operator=(const SettingsEngine&) = delete;

private:
    static Quor::Base::Application* makeApplication() {
        return new Quor::Base::DefaultApplication("Settings");
    }

    EmptyFactory factory_;
    Quor::Filesystem::NativeStorage_Win storage_;
    Quor::Audio::NullAudioSubsystem audio_;
    QuorGK::Config::EngineServices services_;
};

} // namespace QuorTest
