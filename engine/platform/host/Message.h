// The messages that the host delivers to a window: what happened to the window or arrived
// for it, in the engine's own terms (client coordinates in screen pixels, Windows
// virtual-key codes, mouse buttons 0 left, 1 right, 2 middle).
#pragma once
#include <cstdint>

namespace Quor::Platform::Host {

// A window of the host; 0 is no window.
using WindowId = uint32_t;
constexpr WindowId NO_WINDOW = 0;

enum class MessageType : uint8_t {
    Create,     // inside createWindow, before it returns; a false answer fails the creation
    Move,       // x, y: the client area's new top-left corner (may be negative)
    Size,       // sizeKind; x, y: the client area's width and height (0, 0 when minimised)
    Activate,   // active: the window gained (true) or lost (false) the input focus
    Paint,      // the window's contents need drawing again
    Close,      // the user (or a SIGINT/SIGTERM) asks the window to close; nothing is closed
    KeyDown,    // virtualKey (never a held key's repeat)
    KeyUp,      // virtualKey
    ButtonDown, // button
    ButtonUp,   // button
};

enum class SizeKind : uint8_t { Restored, Minimized, Maximized };

struct Message {
    MessageType type = MessageType::Paint;
    WindowId window = NO_WINDOW;
    int32_t x = 0;
    int32_t y = 0;
    SizeKind sizeKind = SizeKind::Restored;
    bool active = false;
    uint8_t virtualKey = 0;
    int button = 0;

    static Message create(WindowId w) { return make(MessageType::Create, w); }
    static Message move(WindowId w, int32_t x, int32_t y) {
        Message m = make(MessageType::Move, w);
        m.x = x;
        m.y = y;
        return m;
    }
    static Message size(WindowId w, SizeKind kind, int32_t width, int32_t height) {
        Message m = make(MessageType::Size, w);
        m.sizeKind = kind;
        m.x = width;
        m.y = height;
        return m;
    }
    static Message activate(WindowId w, bool active) {
        Message m = make(MessageType::Activate, w);
        m.active = active;
        return m;
    }
    static Message paint(WindowId w) { return make(MessageType::Paint, w); }
    static Message close(WindowId w) { return make(MessageType::Close, w); }
    static Message key(WindowId w, uint8_t vk, bool down) {
        Message m = make(down ? MessageType::KeyDown : MessageType::KeyUp, w);
        m.virtualKey = vk;
        return m;
    }
    static Message mouseButton(WindowId w, int button, bool down) {
        Message m = make(down ? MessageType::ButtonDown : MessageType::ButtonUp, w);
        m.button = button;
        return m;
    }

private:
    static Message make(MessageType t, WindowId w) {
        Message m;
        m.type = t;
        m.window = w;
        return m;
    }
};

// What a window object implements to receive its messages. The host calls it only inside
// dispatchMessage and, for Create, inside createWindow: never behind the caller's back.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // The answer matters only for Create (false: the window is not made).
    virtual bool onMessage(const Message& message) = 0;
};

// The virtual-key codes the host itself needs to know.
namespace VirtualKey {
constexpr uint8_t LEFT_BUTTON = 0x01;
constexpr uint8_t RIGHT_BUTTON = 0x02;
constexpr uint8_t MIDDLE_BUTTON = 0x04;
constexpr uint8_t SHIFT = 0x10;
constexpr uint8_t CONTROL = 0x11;
constexpr uint8_t MENU = 0x12; // Alt
constexpr uint8_t F10 = 0x79;
constexpr uint8_t LEFT_SHIFT = 0xA0;
constexpr uint8_t RIGHT_SHIFT = 0xA1;
constexpr uint8_t LEFT_CONTROL = 0xA2;
constexpr uint8_t RIGHT_CONTROL = 0xA3;
constexpr uint8_t LEFT_MENU = 0xA4;
constexpr uint8_t RIGHT_MENU = 0xA5;
} // namespace VirtualKey

} // namespace Quor::Platform::Host
