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

#include <cstdint>
#include <string>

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

// "WxH" of a rectangle from the settings, which may be turned inside out.
std::string sizeText(const Quor::BoundingBox2i& r) {
    return std::to_string(int64_t(r.max[0]) - r.min[0]) + "x" +
           std::to_string(int64_t(r.max[1]) - r.min[1]);
}
std::string cornerText(const Quor::BoundingBox2i& r) {
    return "(" + std::to_string(r.min[0]) + ", " + std::to_string(r.min[1]) + ")";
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
// place, or one off the screen, opens centred.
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

    // A stored size of nothing is no window: it takes the least size. A stored size that
    // the screen can't hold would refuse every later start, in a window and full screen
    // alike.
    const DisplayMode& screen = adapter->getCurrentMode();
    const Quor::BoundingBox2i stored = rect;
    const bool sized = !fullScreen && SystemWindow::sizeUnsetSides(rect);
    if (SystemWindow::fitToScreen(rect, screen) || sized)
        theLogger.print(3, "The window of ")
            .print(3, sizeText(stored))
            .print(3, " doesn't suit the screen; it is made ")
            .print(3, sizeText(rect))
            .println(3);
    // A stored place off the screen would open a window that can't be seen or reached.
    const Quor::BoundingBox2i placed = rect;
    if (!fullScreen && SystemWindow::centreIfOffScreen(rect, screen))
        theLogger.print(3, "The window at ")
            .print(3, cornerText(placed))
            .print(3, " would not be on the screen; it is centred at ")
            .print(3, cornerText(rect))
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
