// The engine's operating-system window. It is made hidden, and its message handler turns
// the host's messages into engine events: mouse buttons and keys for the input devices,
// activation and minimising for the engine's pause flag, close for its quit flag, moves and
// size changes for the window's rectangle. The host keeps the handler by window id, which
// stands for the system's map from window handle to window object.
#pragma once
#include "engine/graphics/SystemWindow.h"
#include "engine/platform/host/Message.h"

#include <cstdint>

namespace Quor::Platform::Win32::Graphics {

class SystemWindow_Win32 : public Quor::Graphics::SystemWindow, public Host::MessageHandler {
public:
    // Window styles the window is made with.
    static constexpr uint32_t STYLE_POPUP = 0x80000000u;
    static constexpr uint32_t STYLE_OVERLAPPED_WINDOW = 0x00CF0000u;
    static constexpr uint32_t STYLE_CLIP_CHILDREN_AND_SIBLINGS = 0x06000000u;
    static constexpr uint32_t EXTENDED_STYLE_WINDOW_EDGE = 0x00000100u;
    static constexpr uint32_t EXTENDED_STYLE_APP_WINDOW = 0x00040000u;

    // The adapter's current display mode applies; the context may be none.
    SystemWindow_Win32(Quor::Graphics::Adapter* adapter, Quor::Graphics::RenderContext* context,
                       const BoundingBox2i& clientRect, bool fullScreen);

    // Makes the operating-system window, hidden; its Create message arrives before this
    // returns. Throws "Window already created", "Window dimensions are too big for the
    // screen" (windowed only) and "Win32 function ::CreateWindowEx() failed".
    virtual Host::WindowId create(uint32_t style, uint32_t extendedStyle);
    // While the window is made: false makes the making fail.
    virtual bool onCreated(Host::WindowId handle);

    void applyTitle(const std::string& text) override;
    void show(bool visible) override;
    bool applyRect(const BoundingBox2i& outerRect) override;

    // With an operating-system window: that window goes, and the render target's clean-up
    // follows (its desktop is released) without saving the graphics settings. Without one,
    // the system window's own destroy.
    void destroy() override;

    bool onMessage(const Host::Message& message) override;

    Host::WindowId getHandle() const { return handle_; }
    // The window's drawing surface: the window itself on this host.
    Host::WindowId getDeviceContext() const { return deviceContext_; }
    uint32_t getStyle() const { return style_; }
    uint32_t getExtendedStyle() const { return extendedStyle_; }

protected:
    ~SystemWindow_Win32() override;

private:
    Host::WindowId handle_ = Host::NO_WINDOW;
    Host::WindowId deviceContext_ = Host::NO_WINDOW;
    uint32_t style_ = 0;
    uint32_t extendedStyle_ = 0;
};

} // namespace Quor::Platform::Win32::Graphics
