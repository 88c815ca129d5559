// A running engine for tests: a fresh current folder (the engine writes "debug.txt" and
// "Quor.ini" there), a factory that records what it makes and what dies, an application
// that records its passes, and the fixtures EngineTest (the engine made by the test) and
// RecordingContextTest (made, with a recording render context).
#pragma once
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/base/Subsystem.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/io/Logger.h"

#include "tests/support/EmptyFactory.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace QuorTest {

using Log = std::vector<std::string>;

// The log every recording object of one test writes to.
inline Log& engineLog() {
    static Log log;
    return log;
}

// Notes what the engine still holds when a subsystem goes: the order of shut-down shows in
// which fields are already empty.
inline std::string engineState() {
    Engine* e = Engine::getInstance();
    if (!e)
        return "no engine";
    return std::string(e->getApplication() ? "app" : "-") +
           (e->getInputSubsystem() ? " input" : " -") +
           (e->getInterfaceSubsystem() ? " interface" : " -") +
           (e->getStorageSubsystem() ? " storage" : " -");
}

class RecordingSubsystem : public Quor::Base::Subsystem {
public:
    explicit RecordingSubsystem(const std::string& name) : Subsystem(name) {
        engineLog().push_back("make " + name);
    }
    ~RecordingSubsystem() override { engineLog().push_back("delete " + getName()); }
    void update() override { engineLog().push_back("update " + getName()); }
    void render() override { engineLog().push_back("render " + getName()); }
    void postRender() override { engineLog().push_back("postRender " + getName()); }
};

class RecordingInterface : public Quor::Interface::InterfaceSubsystem {
public:
    RecordingInterface() { engineLog().push_back("make Interface"); }
    ~RecordingInterface() override { engineLog().push_back("delete Interface"); }
    void update() override { engineLog().push_back("update Interface"); }
    void render() override { engineLog().push_back("render Interface"); }
    void postRender() override { engineLog().push_back("postRender Interface"); }
};

class RecordingStorage : public Quor::Filesystem::StorageSubsystem {
public:
    RecordingStorage() { engineLog().push_back("make Storage"); }
    // The last to go: by now the log file is closed and ends with the shut-down line.
    ~RecordingStorage() override {
        engineLog().push_back("delete Storage");
        // A log kept elsewhere (a folder, a device) in a test's run folder is not read.
        const std::string log =
            std::filesystem::is_regular_file("debug.txt") ? readFile("debug.txt") : "";
        const std::string last = "Logger shutting down...\r\n";
        logEndedWithShutdown = log.size() >= last.size() &&
                               log.compare(log.size() - last.size(), last.size(), last) == 0;
    }
    static inline bool logEndedWithShutdown = false;
};

class LoggedRenderContext : public QuorTest::RecordingRenderContext {
public:
    ~LoggedRenderContext() override { engineLog().push_back("release RenderContext"); }
};

class RecordingFactory : public EngineSubsystemFactory {
public:
    // The name of the operation that throws "factory failed" instead of making its subsystem.
    std::string failAt;
    bool deviceTaken = false;

    Quor::Filesystem::StorageSubsystem*
    createStorageSubsystem(Engine&,
                           std::unique_ptr<Quor::Filesystem::StorageDevice>& device) override {
        check("Storage");
        auto* s = new RecordingStorage;
        s->addDevice(device.release());
        deviceTaken = true;
        return s;
    }
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override { return make("Input"); }
    Quor::Interface::InterfaceSubsystem* createInterfaceSubsystem(Engine&) override {
        check("Interface");
        return new RecordingInterface;
    }
    // Making the graphics subsystem also gives the engine its render context.
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine& engine) override {
        Quor::Base::Subsystem* graphics = make("Graphics");
        engine.setRenderContext(
            Quor::Std::Ref<Quor::Graphics::RenderContext>(new LoggedRenderContext));
        return graphics;
    }
    Quor::Base::Subsystem* createAudioSubsystem(Engine&) override { return make("Audio"); }
    Quor::Base::Subsystem* createGeometrySubsystem(Engine&) override { return make("Geometry"); }

private:
    void check(const std::string& name) {
        if (failAt == name)
            throw "factory failed";
    }
    Quor::Base::Subsystem* make(const std::string& name) {
        check(name);
        return new RecordingSubsystem(name);
    }
};

// An application that records its part of every frame.
class RecordingApplication : public Quor::Base::BasicApplication {
public:
    RecordingApplication() : BasicApplication("Test") {}
    ~RecordingApplication() override { engineLog().push_back("delete Application"); }
    bool initialize() override {
        engineLog().push_back("initialize Application");
        return BasicApplication::initialize();
    }
    bool shutdown() override {
        engineLog().push_back("shutdown Application (" + engineState() + ")");
        return BasicApplication::shutdown();
    }
    void advanceTime(float seconds) override {
        engineLog().push_back("advanceTime");
        BasicApplication::advanceTime(seconds);
    }
    void preUpdate() override {
        engineLog().push_back("preUpdate");
        ++preUpdates;
        BasicApplication::preUpdate();
    }
    bool update() override {
        engineLog().push_back("check");
        ++checks;
        if (onCheck)
            onCheck();
        return BasicApplication::update();
    }
    void postUpdate() override {
        engineLog().push_back("postUpdate");
        ++postUpdates;
        BasicApplication::postUpdate();
    }

    int preUpdates = 0;
    int checks = 0;
    int postUpdates = 0;
    std::function<void()> onCheck;

    static Quor::Base::Application* make() { return new RecordingApplication; }
    static RecordingApplication* current() {
        Engine* e = Engine::getInstance();
        return e ? dynamic_cast<RecordingApplication*>(e->getApplication()) : nullptr;
    }
};

// A running engine in a fresh folder, destroyed at the end of the test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engineLog().clear();
        RecordingStorage::logEndedWithShutdown = false;
        Engine::setApplicationMaker(&RecordingApplication::make);
    }
    void TearDown() override {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
        theLogger.setLevel(4);
    }

    TempDir folder;
};

// A running engine whose render context is a fresh Context, initialised and with its log
// emptied; the test keeps the context until the engine is gone.
template <class Context = QuorTest::RecordingRenderContext>
class RecordingContextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = Engine::createInstance(factory);
        context = Quor::Std::Ref<Context>(new Context());
        context->initialize();
        engine->setRenderContext(Quor::Std::Ref<Quor::Graphics::RenderContext>(context));
        context->clearCalls();
    }
    void TearDown() override {
        EngineTest::TearDown();
        context.reset();
    }

    RecordingFactory factory;
    Engine* engine = nullptr;
    Quor::Std::Ref<Context> context;
};

} // namespace QuorTest
