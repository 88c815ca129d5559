// The engine: the one object that owns every subsystem and runs the three per-frame steps
// over them and over the entity tree. Everything reaches the rest of the program through
// Engine::getInstance and its accessors.
#pragma once
#include "engine/base/FrameClock.h"
#include "engine/base/Updatable.h"
#include "engine/std/Ref.h"

#include <cstdint>
#include <memory>

class EngineSubsystemFactory;
class OutputStreamWriter;

namespace Quor::Base {
class Application;
class Settings;
class Subsystem;
} // namespace Quor::Base
namespace Quor::Entities {
class Entity;
}
namespace Quor::Filesystem {
class StorageSubsystem;
}
namespace Quor::Geometry {
class ConstructManager;
}
namespace Quor::Graphics {
class GraphicsSubsystem;
class RenderContext;
class SystemWindow;
class TextureManager;
} // namespace Quor::Graphics
namespace Quor::Image {
class PixelFormatRegistry;
}
namespace Quor::Interface {
class InterfaceSubsystem;
}

class Engine : public Quor::Base::Updatable {
public:
    // Makes the game's application; the program sets it before the engine starts.
    using ApplicationMaker = Quor::Base::Application* (*)();

    // The existing engine, or a new one initialised with the factory. Whatever the making
    // throws, no engine is left behind and the error passes on.
    static Engine* createInstance(EngineSubsystemFactory& factory);
    // Deletes the engine; the singleton is cleared only afterwards, so code running during
    // shut-down still reaches the engine.
    static void destroyInstance();
    static Engine* getInstance() { return instance; }
    static void setApplicationMaker(ApplicationMaker maker) { applicationMaker = maker; }

    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void update() override;
    // Skipped once the quit flag is set; a failed check pass sets it.
    void render() override;
    void postRender() override;

    void quit() { quitting_ = true; }
    bool isQuitting() const { return quitting_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isDevMode() const { return devMode_; }

    Quor::Base::Application* getApplication() const { return application_; }
    Quor::Base::Settings* getSettings() const { return settings_.get(); }
    // The application's entity with exactly this id; null without an application.
    Quor::Entities::Entity* findEntity(uint32_t id) const;
    // Mean frames per second over the last frames.
    float getFrameRate() const;
    const Quor::FrameClock& getFrameClock() const { return frameClock_; }
    // The pixel formats and their converters; one registry serves the whole program.
    Quor::Image::PixelFormatRegistry* getColorConverterRegistry() const;
    // The constructs by file name, read through the storage subsystem; made on first use.
    Quor::Geometry::ConstructManager* getConstructManager();

    Quor::Base::Subsystem* getInputSubsystem() const { return input_; }
    Quor::Interface::InterfaceSubsystem* getInterfaceSubsystem() const { return interface_; }
    Quor::Filesystem::StorageSubsystem* getStorageSubsystem() const { return storage_; }
    Quor::Base::Subsystem* getAudioSubsystem() const { return audio_; }
    Quor::Base::Subsystem* getGeometrySubsystem() const { return geometry_; }
    Quor::Graphics::RenderContext* getRenderContext() const { return renderContext_.get(); }
    // Set while the graphics subsystem is made.
    void setRenderContext(Quor::Std::Ref<Quor::Graphics::RenderContext> context);
    // The engine's window; set while the graphics subsystem is made.
    Quor::Graphics::SystemWindow* getWindow() const { return window_.get(); }
    void setWindow(Quor::Std::Ref<Quor::Graphics::SystemWindow> window);
    // Null unless the graphics subsystem is the engine's own kind.
    Quor::Graphics::GraphicsSubsystem* getGraphicsSubsystem() const;
    // Made on first use over an image loader that reads through the storage subsystem.
    Quor::Graphics::TextureManager* getTextureManager();

private:
    Engine();
    bool initialize(EngineSubsystemFactory& factory);
    bool renderFrame();
    void shutdown();

    static Engine* instance;
    static ApplicationMaker applicationMaker;

    bool quitting_ = false;
    bool paused_ = false;
    Quor::Base::Application* application_ = nullptr;
    std::unique_ptr<Quor::Base::Settings> settings_;
    bool devMode_ = false;
    OutputStreamWriter* logWriter_ = nullptr;
    Quor::FrameClock frameClock_;
    struct FrameRate;
    std::unique_ptr<FrameRate> frameRate_;
    Quor::Base::Subsystem* input_ = nullptr;
    Quor::Interface::InterfaceSubsystem* interface_ = nullptr;
    Quor::Filesystem::StorageSubsystem* storage_ = nullptr;
    Quor::Base::Subsystem* audio_ = nullptr;
    Quor::Base::Subsystem* geometry_ = nullptr;
    Quor::Base::Subsystem* graphics_ = nullptr;
    Quor::Std::Ref<Quor::Graphics::RenderContext> renderContext_;
    Quor::Std::Ref<Quor::Graphics::SystemWindow> window_;
    Quor::Graphics::TextureManager* textureManager_ = nullptr;
    Quor::Geometry::ConstructManager* constructManager_ = nullptr;
};
