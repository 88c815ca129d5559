// A scripted host for engine tests: the test queues the messages that arrive, sets the key,
// button and cursor state that polling reads, and reads back what the engine asked of the
// windows, the display and the cursor. Installs itself as the event, video and input host
// for its lifetime.
#pragma once
#include "engine/platform/host/Events.h"
#include "engine/platform/host/FrameTaps.h"
#include "engine/platform/host/Input.h"
#include "engine/platform/host/Video.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QuorTest {

class FakeHost : public Quor::Platform::Host::Events,
                 public Quor::Platform::Host::Video,
                 public Quor::Platform::Host::Input {
public:
    using Message = Quor::Platform::Host::Message;
    using WindowId = Quor::Platform::Host::WindowId;
    using GLContextId = Quor::Platform::Host::GLContextId;
    using DisplayMode = Quor::Platform::Host::DisplayMode;
    using WindowSpec = Quor::Platform::Host::WindowSpec;
    using PixelFormat = Quor::Platform::Host::PixelFormat;

    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // ---- Scripting the messages
    // Messages taken by waitMessage and peekMessage, in order.
    std::deque<Message> queue;
    void post(const Message& m) { queue.push_back(m); }
    // Called when waitMessage finds the queue empty (it then answers 0); a test may post or
    // end its loop here.
    std::function<void()> onEmptyWait;
    int waitCalls = 0;
    int peekCalls = 0;
    // The engine's pump before a frame: every waiting message dispatched until the queue is
    // found empty, which begins the frame.
    void pump();

    // ---- Polled state
    uint8_t keys[256] = {};
    void setKey(uint8_t vk, bool down) { keys[vk] = down ? 0x80 : 0; }
    bool keyboardStateFails = false;
    bool buttons[3] = {};
    // A key (virtual-key code) or button pressed and let go again before the next frame, as
    // the system's host keeps it: polls read it down through the next frame that the pump
    // begins, and up from the frame after. No message is posted.
    void tapKey(uint8_t vk) { tapped_.push_back(vk); }
    void tapButton(int button) {
        tapped_.push_back(Quor::Platform::Host::FrameTaps::buttonKey(button));
    }
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    bool cursorVisible = true;
    std::vector<std::pair<int32_t, int32_t>> cursorMoves; // every setCursorPosition
    int showCursorCalls = 0;
    int speed = 10;

    // ---- Display
    DisplayMode current{1024, 768, 24, 0};
    bool currentModeFails = false;
    std::vector<DisplayMode> modes{{1024, 768, 24, 0}};
    std::vector<DisplayMode> setModeCalls;
    // Whether setDisplayMode takes a mode; by default an exact size from modes.
    std::function<bool(const DisplayMode&)> acceptMode;

    // ---- Windows and contexts
    struct Window {
        WindowSpec spec;
        Quor::Platform::Host::MessageHandler* handler = nullptr;
        bool shown = false;
        std::string title;
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool hasPixelFormat = false;
        PixelFormat pixelFormat;
        int swaps = 0;
        int showCalls = 0;
    };
    std::map<WindowId, Window> windows; // the live windows
    std::vector<WindowId> destroyed;
    bool failCreateWindow = false;
    bool failCreateContext = false;
    bool failMakeCurrent = false;
    std::vector<GLContextId> contexts; // the live contexts
    WindowId currentWindow = Quor::Platform::Host::NO_WINDOW;
    GLContextId currentContext = Quor::Platform::Host::NO_CONTEXT;
    int makeCurrentCalls = 0;
    // Every call made, in order: "createWindow 1", "showWindow 1 1", "setTitle 1 Vantor",
    // "setRect 1 0 0 800 600", "setPixelFormat 1", "createContext 1", "makeCurrent 1 1",
    // "deleteContext 1", "swap 1", "destroyWindow 1", "setDisplayMode 800 600 24 0".
    std::vector<std::string> calls;

    // The only live window (0 when there is none or more than one).
    WindowId window() const;
    Window& windowOf(WindowId id) { return windows.at(id); }

    // ---- Events
    int waitMessage(Message& out) override;
    bool peekMessage(Message& out) override;

    // ---- Video
    bool initialize() override { return true; }
    bool currentDisplayMode(DisplayMode& out) override;
    std::vector<DisplayMode> displayModes() override { return modes; }
    bool setDisplayMode(const DisplayMode& mode) override;
    WindowId createWindow(const WindowSpec& spec,
                          Quor::Platform::Host::MessageHandler* handler) override;
    void destroyWindow(WindowId id) override;
    void showWindow(WindowId id, bool visible) override;
    void setWindowTitle(WindowId id, const std::string& title) override;
    bool setWindowRect(WindowId id, int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool setPixelFormat(WindowId id, const PixelFormat& format) override;
    GLContextId createGLContext(WindowId id) override;
    bool makeCurrent(WindowId id, GLContextId context) override;
    bool deleteGLContext(GLContextId context) override;
    GLContextId currentGLContext() override { return currentContext; }
    bool swapBuffers(WindowId id) override;
    void* glProcAddress(const char*) override { return nullptr; }

    // ---- Input
    bool keyboardState(uint8_t state[256]) override;
    bool isMouseButtonDown(int button) override;
    bool cursorPosition(int32_t& x, int32_t& y) override {
        x = cursorX;
        y = cursorY;
        return true;
    }
    bool setCursorPosition(int32_t x, int32_t y) override;
    void showCursor(bool visible) override {
        ++showCursorCalls;
        cursorVisible = visible;
    }
    int mouseSpeed() override { return speed; }

private:
    // A take: the taps scripted since the last one arrive in it.
    void take();
    Quor::Platform::Host::FrameTaps taps_;
    std::vector<uint8_t> tapped_; // virtual-key codes, the buttons' too
    WindowId nextWindow_ = 1;
    GLContextId nextContext_ = 1;
};

} // namespace QuorTest
