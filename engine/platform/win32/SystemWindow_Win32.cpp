/*
 * Makes one host window and keeps it in step with the engine's window object. create passes this
 * object to the host as the handler, and the Create message comes back through onMessage to
 * onCreated, which stores the handle that the other methods test. From then on title, visibility
 * and rectangle changes go out to the host, while input, activation, paint and close messages come
 * in. Without a handle the outgoing calls don't reach the host.
 */
#include "engine/platform/win32/SystemWindow_Win32.h"

#include "engine/base/Engine.h"
#include "engine/graphics/Adapter.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/input/Mouse.h"
#include "engine/platform/host/Video.h"
#include "engine/platform/win32/ProcessGlobals.h"

namespace Quor::Platform::Win32::Graphics {

namespace {

// A key is dropped when there is no input subsystem or its keyboard is of another kind.
void keyMessage(uint8_t virtualKey, bool down) {
    Input::InputSubsystem* input = Input::InputSubsystem::ofEngine();
    if (auto* keyboard =
            input ? dynamic_cast<Input::Keyboard_Win32*>(input->getKeyboard()) : nullptr)
        keyboard->onKeyMessage(virtualKey, down);
}

void buttonMessage(int button, bool down) {
    Input::InputSubsystem* input = Input::InputSubsystem::ofEngine();
    Input::Mouse* mouse = input ? input->getMouse() : nullptr;
    // With a count of 3, buttons 0 to 2 are passed on, and -1 or 3 is dropped.
    if (mouse && button >= 0 && button < mouse->getButtonCount())
        mouse->setButtonState(button, down);
}

} // namespace

SystemWindow_Win32::SystemWindow_Win32(Quor::Graphics::Adapter* adapter,
                                       Quor::Graphics::RenderContext* context,
                                       const BoundingBox2i& clientRect, bool fullScreen)
    : SystemWindow(adapter, context, clientRect, fullScreen) {}

SystemWindow_Win32::~SystemWindow_Win32() = default;

Host::WindowId SystemWindow_Win32::create(uint32_t style, uint32_t extendedStyle) {
    if (handle_ != Host::NO_WINDOW)
        throw "Window already created";
    if (isFullScreen()) {
        style |= STYLE_POPUP;
    } else {
        style |= STYLE_OVERLAPPED_WINDOW;
        extendedStyle |= EXTENDED_STYLE_WINDOW_EDGE;
    }
    style_ = style;
    extendedStyle_ = extendedStyle;

    // The host's windows have no frame of their own around the client area: the outer
    // rectangle is the client rectangle.
    const BoundingBox2i& client = getClientRect();
    const BoundingBox2i outer = client;
    setMinCornerInset(outer.min[0] - client.min[0], outer.min[1] - client.min[1]);
    setMaxCornerInset(outer.max[0] - client.max[0], outer.max[1] - client.max[1]);

    // A rectangle that isn't valid counts as 0 by 0; corners (10, 20) and (650, 500) give 640 by
    // 480.
    const int outerWidth = outer.valid ? outer.max[0] - outer.min[0] : 0;
    const int outerHeight = outer.valid ? outer.max[1] - outer.min[1] : 0;
    if (!isFullScreen() && getAdapter()) {
        const Quor::Graphics::DisplayMode& mode = getAdapter()->getCurrentMode();
        // Equality passes: on an 800 by 600 display a window of 800 by 600 is allowed and one of
        // 801 by 600 throws. Full-screen windows and windows without an adapter aren't checked.
        if (outerWidth > static_cast<int>(mode.width) ||
            outerHeight > static_cast<int>(mode.height))
            throw "Window dimensions are too big for the screen";
    }

    Host::WindowSpec spec;
    spec.title = getTitle();
    spec.x = outer.min[0];
    spec.y = outer.min[1];
    spec.width = outerWidth;
    spec.height = outerHeight;
    spec.fullScreen = isFullScreen();
    spec.minWidth = getMinClientWidth();
    spec.minHeight = getMinClientHeight();
    spec.iconId = getIconId();
    // The host sends the Create message to this object during the call, so handle_ is set by
    // onCreated and not from the returned id.
    const Host::WindowId made = Host::theVideo().createWindow(spec, this);
    if (made == Host::NO_WINDOW) {
        // The Create message may have stored the handle before the making failed; clearing it lets
        // destroy take the path for no window.
        handle_ = Host::NO_WINDOW;
        deviceContext_ = Host::NO_WINDOW;
        throw "Win32 function ::CreateWindowEx() failed";
    }
    return made;
}

bool SystemWindow_Win32::onCreated(Host::WindowId window) {
    handle_ = window;
    deviceContext_ = window;
    return true;
}

void SystemWindow_Win32::applyTitle(const std::string& text) {
    if (handle_ != Host::NO_WINDOW)
        Host::theVideo().setWindowTitle(handle_, text);
}

void SystemWindow_Win32::show(bool visible) {
    SystemWindow::show(visible);
    if (handle_ != Host::NO_WINDOW)
        Host::theVideo().showWindow(handle_, visible);
}

bool SystemWindow_Win32::applyRect(const BoundingBox2i& outer) {
    if (handle_ == Host::NO_WINDOW)
        return false;
    const int width = outer.valid ? outer.max[0] - outer.min[0] : 0;
    const int height = outer.valid ? outer.max[1] - outer.min[1] : 0;
    return Host::theVideo().setWindowRect(handle_, outer.min[0], outer.min[1], width, height);
}

void SystemWindow_Win32::destroy() {
    if (handle_ == Host::NO_WINDOW) {
        SystemWindow::destroy();
        return;
    }
    const Host::WindowId window = handle_;
    // The drawing surface is the window itself here, so releasing it can't fail.
    deviceContext_ = Host::NO_WINDOW;
    // Cleared before the host destroys the window, so a title, show or rectangle call made
    // meanwhile finds no handle and stays away from it.
    handle_ = Host::NO_WINDOW;
    Host::theVideo().destroyWindow(window);
    RenderTarget::destroy();
}

bool SystemWindow_Win32::onMessage(const Host::Message& message) {
    using Host::MessageType;
    switch (message.type) {
    case MessageType::Create:
        // The call is virtual, so a derived window can add its own set-up; its result is the only
        // one here that can be false.
        return onCreated(message.window);
    case MessageType::Move:
        onMoved(message.x, message.y);
        return true;
    case MessageType::Size:
        // Minimising leaves the stored rectangle alone, because onSized isn't called.
        if (message.sizeKind == Host::SizeKind::Minimized) {
            setActive(false);
        } else {
            setActive(true);
            onSized(message.x, message.y);
        }
        return true;
    case MessageType::Activate:
        setActive(message.active);
        return true;
    case MessageType::Paint:
        render();
        return true;
    case MessageType::Close:
        // Closing only asks the engine to quit; the window itself stays until destroy.
        if (Engine* engine = Engine::getInstance())
            engine->quit();
        return true;
    case MessageType::KeyDown:
        keyMessage(message.virtualKey, true);
        return true;
    case MessageType::KeyUp:
        keyMessage(message.virtualKey, false);
        return true;
    case MessageType::ButtonDown:
        buttonMessage(message.button, true);
        return true;
    case MessageType::ButtonUp:
        buttonMessage(message.button, false);
        return true;
    }
    return true;
}

} // namespace Quor::Platform::Win32::Graphics
