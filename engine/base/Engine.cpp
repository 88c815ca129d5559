#include "engine/base/Engine.h"

#include "engine/base/Application.h"
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/base/Settings.h"
#include "engine/base/Subsystem.h"
#include "engine/filesystem/FileOutputStream.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/graphics/GraphicsSubsystem.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/graphics/TextureManager.h"
#include "engine/image/DefaultImageLoader.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/io/IOException.h"
#include "engine/io/LogFileWriter.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/OutputStream.h"
#include "engine/io/OutputStreamWriter.h"
#include "engine/math/Random.h"
#include "engine/math/TCircularAverage.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/DisplayLoss.h"
#include "engine/platform/host/Files.h"

#include <xercesc/util/PlatformUtils.hpp>

Engine* Engine::instance = nullptr;
Engine::ApplicationMaker Engine::applicationMaker = nullptr;

struct Engine::FrameRate {
    TCircularAverage<float, float> average{"Engine Frame Rate", 128, true};
};

namespace {

const char* const LOG_FILE_NAME = "debug.txt";

// Empties the field before the object goes, so code run by its destruction never finds it.
template <class T>
void deleteField(T*& field) {
    T* object = field;
    field = nullptr;
    delete object;
}

// The display went away and the program ends inside a call to it: the application saves
// what it can before that, past the shut-down that won't come.
void saveBeforeDisplayLoss() {
    if (Engine* engine = Engine::getInstance())
        if (Quor::Base::Application* application = engine->getApplication())
            application->saveBeforeAbruptEnd();
}

} // namespace

Engine* Engine::createInstance(EngineSubsystemFactory& factory) {
    if (instance)
        return instance;
    Engine* engine = new Engine;
    instance = engine; // the factory and the application reach the engine while they are made
    try {
        if (!engine->initialize(factory))
            throw "Couldn't initialize the Quor engine instance";
    } catch (...) {
        delete engine;
        instance = nullptr;
        throw;
    }
    return engine;
}

void Engine::destroyInstance() {
    if (!instance)
        return;
    delete instance;
    instance = nullptr;
}

Engine::Engine() : frameRate_(new FrameRate) { xercesc::XMLPlatformUtils::Initialize(); }

Engine::~Engine() {
    shutdown();
    xercesc::XMLPlatformUtils::Terminate();
}

bool Engine::initialize(EngineSubsystemFactory& factory) {
    Quor::Platform::Host::setDisplayLostHook(&saveBeforeDisplayLoss);
    std::unique_ptr<Quor::Filesystem::StorageDevice> device(
        new Quor::Filesystem::NativeStorage_Win);

    // A log that can't be kept (a read-only run folder, another copy of the game writing it)
    // doesn't stop the game: the debugger output still has every line.
    bool inUse = false;
    const Quor::Platform::Host::FileHandle logFile =
        Quor::Platform::Host::openForWritingAlone(LOG_FILE_NAME, inUse);
    if (logFile == Quor::Platform::Host::NO_FILE) {
        theLogger.print(2, "Couldn't open ")
            .print(2, LOG_FILE_NAME)
            .print(2, " for writing: ")
            .print(2, inUse ? std::string("another copy of the game is writing it")
                            : Quor::Platform::Host::lastErrorText())
            .print(2, "; the game plays without a log file")
            .println(2);
    } else {
        OutputStream* log = new Quor::Filesystem::FileOutputStream_Win(
            Quor::Filesystem::Path(LOG_FILE_NAME), logFile);
        log->setAutoFlush(true);
        logWriter_ = new LogFileWriter(log, true, LOG_FILE_NAME);
        theSystemPrintWriter.addWriter(logWriter_, false);
    }

    settings_.reset(new Quor::Base::Settings(*device, "Quor.ini"));

    int level = 2;
    settings_->tryGetInt("engine.loglevel", level);
    theLogger.setLevel(level);

    int seed = 0;
    if (!settings_->tryGetInt("engine.randseed", seed))
        seed = static_cast<int>(
            static_cast<uint32_t>(Quor::Platform::Host::theClock().calendarSeconds()));
    theLogger.print(4, "Using randseed=").print(4, seed).println(4);
    Quor::srand(static_cast<uint32_t>(seed));

    bool devMode = false;
    if (settings_->tryGetBool("engine.devmode", devMode))
        devMode_ = devMode;
    if (devMode_)
        theLogger.print(4, "Engine is in developer mode").println(4);

    storage_ = factory.createStorageSubsystem(*this, device);
    // The saving setters write through the storage subsystem from now on: the device they
    // were read through may be released just below.
    settings_->setStorage(storage_);
    device.reset(); // a device that the storage subsystem left is not needed
    input_ = factory.createInputSubsystem(*this);
    interface_ = factory.createInterfaceSubsystem(*this);
    graphics_ = factory.createGraphicsSubsystem(*this);
    audio_ = factory.createAudioSubsystem(*this);
    geometry_ = factory.createGeometrySubsystem(*this);

    if (applicationMaker) {
        application_ = applicationMaker();
        if (application_)
            application_->initialize();
    }
    if (window_) {
        if (application_)
            window_->setTitle(application_->getName());
        window_->showOnce();
    }
    return true;
}

Quor::Entities::Entity* Engine::findEntity(uint32_t id) const {
    return application_ ? application_->findEntity(id) : nullptr;
}

void Engine::setRenderContext(Quor::Std::Ref<Quor::Graphics::RenderContext> context) {
    renderContext_ = context;
}

void Engine::setWindow(Quor::Std::Ref<Quor::Graphics::SystemWindow> window) { window_ = window; }

Quor::Graphics::GraphicsSubsystem* Engine::getGraphicsSubsystem() const {
    return dynamic_cast<Quor::Graphics::GraphicsSubsystem*>(graphics_);
}

Quor::Graphics::TextureManager* Engine::getTextureManager() {
    if (!textureManager_)
        textureManager_ =
            new Quor::Graphics::TextureManager(new Quor::Image::DefaultImageLoader(storage_));
    return textureManager_;
}

Quor::Geometry::ConstructManager* Engine::getConstructManager() {
    if (!constructManager_)
        constructManager_ = new Quor::Geometry::ConstructManager(
            new Quor::Geometry::DefaultConstructLoader(storage_));
    return constructManager_;
}

float Engine::getFrameRate() const { return frameRate_->average.getAverage(); }

Quor::Image::PixelFormatRegistry* Engine::getColorConverterRegistry() const {
    return &Quor::Image::thePixelFormatRegistry();
}

void Engine::update() {
    frameClock_.tick();
    float seconds = frameClock_.getSeconds();
    frameRate_->average.addSample(1.0f / seconds);
    if (application_)
        application_->advanceTime(seconds);
    if (input_)
        input_->update();
    if (interface_)
        interface_->update();
    if (geometry_)
        geometry_->update();
    if (application_)
        application_->callPreUpdate();
}

void Engine::render() {
    if (quitting_)
        return;
    if (!renderFrame())
        quitting_ = true;
}

bool Engine::renderFrame() {
    if (input_)
        input_->render();
    if (interface_)
        interface_->render();
    if (application_ && !application_->callUpdate())
        return false;
    if (geometry_)
        geometry_->render();
    if (application_)
        application_->callPostUpdate();
    if (audio_)
        audio_->render();
    if (graphics_)
        graphics_->render();
    // The window's end of frame: its desktop drawn and the buffers swapped, while it is active.
    if (window_)
        window_->update();
    return true;
}

void Engine::postRender() {
    if (input_)
        input_->postRender();
    if (interface_)
        interface_->postRender();
    if (geometry_)
        geometry_->postRender();
    if (application_)
        application_->callPostUpdate();
}

void Engine::shutdown() {
    // From here the application saves in its own shut-down, and is then gone.
    Quor::Platform::Host::setDisplayLostHook(nullptr);
    // The application's field is emptied only once it is gone: the entities it destroys
    // unregister through it.
    if (application_) {
        application_->shutdown();
        application_->destroy();
        application_ = nullptr;
    }
    // The construct manager goes before the texture manager; the colour-converter registry
    // lives as long as the program.
    deleteField(constructManager_);
    deleteField(textureManager_);
    deleteField(geometry_);
    // The window leaves its render context before the context goes.
    window_.reset();
    renderContext_.reset();
    if (Quor::Graphics::GraphicsSubsystem* graphics = getGraphicsSubsystem())
        graphics->shutdown();
    deleteField(graphics_);
    deleteField(interface_);
    deleteField(input_);
    deleteField(audio_);
    theLogger.print(4, "Logger shutting down...").println(4);
    if (logWriter_) {
        theSystemPrintWriter.removeWriter(logWriter_);
        deleteField(logWriter_);
    }
    deleteField(storage_);
}
