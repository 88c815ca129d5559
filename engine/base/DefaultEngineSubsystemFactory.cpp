#include "engine/base/DefaultEngineSubsystemFactory.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/CreateAudioSubsystem.h"
#include "engine/base/Engine.h"
#include "engine/base/Subsystem.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/geometry/GeometrySubsystem.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/GraphicsDriver.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/input/Mouse_Win32.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/io/Logger.h"
#include "engine/platform/win32/GraphicsSubsystem_Win32.h"

namespace {

// The mouse centres the cursor in the engine's window while it hides it.
void giveMouseTheWindow(Engine& engine) {
    auto* input = dynamic_cast<Quor::Input::InputSubsystem*>(engine.getInputSubsystem());
    auto* mouse = input ? dynamic_cast<Quor::Input::Mouse_Win32*>(input->getMouse()) : nullptr;
    if (!mouse)
        return;
    mouse->setWindowRectangleSource([](Quor::BoundingBox2i& rectangle) {
        Engine* e = Engine::getInstance();
        Quor::Graphics::SystemWindow* window = e ? e->getWindow() : nullptr;
        if (!window || !window->getClientRect().isValid())
            return false;
        rectangle = window->getClientRect();
        return true;
    });
}

} // namespace

Quor::Filesystem::StorageSubsystem* DefaultEngineSubsystemFactory::createStorageSubsystem(
    Engine&, std::unique_ptr<Quor::Filesystem::StorageDevice>& device) {
    auto* storage = new Quor::Filesystem::StorageSubsystem;
    storage->addDevice(device.release());
    return storage;
}

// The mouse, then the keyboard. The engine's window is made after the input subsystem, so
// the devices get none.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createInputSubsystem(Engine&) {
    auto* input = new Quor::Input::InputSubsystem_Win32;
    input->createDevice(Quor::Input::InputSubsystem::MOUSE, nullptr);
    input->createDevice(Quor::Input::InputSubsystem::KEYBOARD, nullptr);
    return input;
}

Quor::Interface::InterfaceSubsystem*
DefaultEngineSubsystemFactory::createInterfaceSubsystem(Engine&) {
    return new Quor::Interface::InterfaceSubsystem;
}

// The graphics subsystem with its "OpenGL" driver; the window from the graphics settings with
// its render context, which the driver hands to the engine. A windowed window with no stored
// place opens centred.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createGraphicsSubsystem(Engine& engine) {
    using namespace Quor::Graphics;
    std::unique_ptr<GraphicsSubsystem> graphics(
        new Quor::Platform::Win32::Graphics::GraphicsSubsystem_Win32);
    graphics->initialize();
    GraphicsDriver* driver = graphics->getDriver("OpenGL");
    Quor::BoundingBox2i rect;
    bool fullScreen = false;
    SystemWindow::loadSettings(rect, fullScreen);
    if (!driver)
        throw "No OpenGL graphics driver";
    Adapter* adapter = driver->getAdapter(0);

    // A stored size that the screen can't hold would refuse every later start, in a window
    // and full screen alike.
    const int width = rect.max[0] - rect.min[0], height = rect.max[1] - rect.min[1];
    if (SystemWindow::fitToScreen(rect, adapter->getCurrentMode()))
        theLogger.print(3, "The window of ")
            .print(3, width)
            .print(3, "x")
            .print(3, height)
            .print(3, " doesn't fit the screen; it is made ")
            .print(3, rect.max[0] - rect.min[0])
            .print(3, "x")
            .print(3, rect.max[1] - rect.min[1])
            .println(3);

    Quor::Std::Ref<SystemWindow> window;
    driver->createWindow(window, *adapter, rect, fullScreen);
    if (!window)
        throw "Couldn't create the window";
    engine.setWindow(window);
    if (!fullScreen && rect.min == TVectorN<2, int>(0, 0))
        window->centerOnScreen();
    giveMouseTheWindow(engine);
    return graphics.release();
}

// The audio subsystem on the sound device for the engine's window; the silent one when the
// device can't be opened.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createAudioSubsystem(Engine& engine) {
    return Quor::Audio::createAudioSubsystem(engine.getWindow());
}

// The geometry subsystem of the engine's render context; the engine takes over its one
// reference.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createGeometrySubsystem(Engine& engine) {
    Quor::Graphics::RenderContext* context = engine.getRenderContext();
    if (!context)
        return nullptr;
    Quor::Std::Ref<Quor::Geometry::GeometrySubsystem> geometry;
    context->createGeometrySubsystem(geometry);
    if (!geometry)
        return nullptr;
    geometry->addRef();
    return geometry.get();
}
