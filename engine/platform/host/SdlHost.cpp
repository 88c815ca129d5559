// SDL2 stands in for the system's window, message, display-mode and input calls.
//
// Messages come from SDL's event queue, translated on the way out of peek and wait, and from
// a small queue of our own for what the system would report synchronously (the size and
// place of a window just shown or moved). The polled keyboard, button and cursor state is
// kept here from the same events, so polling agrees with the messages; a key or button
// tapped between two frames reads down through the next frame.
#include "engine/platform/host/SdlHost.h"

#include "engine/platform/host/DisplayLoss.h"
#include "engine/platform/host/FrameTaps.h"
#include "engine/platform/host/KeyMap.h"
#include "engine/platform/host/Signals.h"
#include "engine/platform/host/WindowIcon.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <map>

namespace Quor::Platform::Host {

namespace {

// The farthest a window's corner goes from the screen's origin. X11 carries positions in 16
// bits and SDL takes some large values for "centred" and "undefined"; a stored place beyond
// this is held here, and the window reports where it really went.
constexpr int32_t MAX_WINDOW_POSITION = 16384;

int32_t heldPosition(int32_t p) {
    return p < -MAX_WINDOW_POSITION ? -MAX_WINDOW_POSITION
                                    : (p > MAX_WINDOW_POSITION ? MAX_WINDOW_POSITION : p);
}

struct WindowRecord {
    SDL_Window* window = nullptr;
    bool fullScreen = false;   // made as a full-screen window
    bool coversScreen = false; // in SDL's full-screen mode now
};

class SdlHost final : public Events, public Video, public Input {
public:
    // ---- Events
    int waitMessage(Message& out) override {
        taps_.takeBegins();
        if (!ensureVideo())
            return 0;
        for (;;) {
            if (takePending(out))
                return 1;
            SDL_Event e;
            if (!SDL_WaitEvent(&e))
                return 0;
            if (translate(e, out))
                return 1;
        }
    }

    bool peekMessage(Message& out) override {
        taps_.takeBegins();
        for (;;) {
            if (takePending(out))
                return true;
            SDL_Event e;
            if ((!videoUp_ && !ensureEvents()) || !SDL_PollEvent(&e)) {
                taps_.queueEmpty();
                return false;
            }
            if (translate(e, out))
                return true;
        }
    }

    // ---- Video
    bool initialize() override { return ensureVideo(); }

    bool currentDisplayMode(DisplayMode& out) override {
        SDL_DisplayMode m;
        if (!ensureVideo() || SDL_GetCurrentDisplayMode(0, &m) != 0)
            return false;
        out = toMode(m);
        return true;
    }

    std::vector<DisplayMode> displayModes() override {
        std::vector<DisplayMode> modes;
        if (!ensureVideo())
            return modes;
        for (const SDL_DisplayMode& m : listedModes())
            modes.push_back(toMode(m));
        return modes;
    }

    bool setDisplayMode(const DisplayMode& mode) override {
        if (!ensureVideo())
            return false;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && toMode(desktop) == mode) {
            haveFullScreenMode_ = false;
            for (auto& [id, rec] : windows_)
                uncover(rec);
            return true;
        }
        SDL_DisplayMode listed;
        if (!findListedMode(mode, listed))
            return false;
        haveFullScreenMode_ = true;
        fullScreenMode_ = listed;
        for (auto& [id, rec] : windows_)
            if (rec.fullScreen && (SDL_GetWindowFlags(rec.window) & SDL_WINDOW_SHOWN))
                cover(rec);
        return true;
    }

    WindowId createWindow(const WindowSpec& spec, MessageHandler* handler) override {
        if (!ensureVideo())
            return NO_WINDOW;
        setContextAttributes();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                       (spec.fullScreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE);
        SDL_Window* w = SDL_CreateWindow(spec.title.c_str(), heldPosition(spec.x),
                                         heldPosition(spec.y), spec.width > 0 ? spec.width : 1,
                                         spec.height > 0 ? spec.height : 1, flags);
        if (!w)
            return NO_WINDOW;
        WindowId id = SDL_GetWindowID(w);
        if (!spec.fullScreen && spec.minWidth > 0 && spec.minHeight > 0)
            SDL_SetWindowMinimumSize(w, spec.minWidth, spec.minHeight);
        if (SDL_Surface* icon = loadIconPicture(spec.iconId)) {
            SDL_SetWindowIcon(w, icon);
            SDL_FreeSurface(icon);
        }
        WindowRecord rec;
        rec.window = w;
        rec.fullScreen = spec.fullScreen;
        windows_[id] = rec;
        registerWindowHandler(id, handler);
        if (handler && !handler->onMessage(Message::create(id))) {
            destroyWindow(id);
            return NO_WINDOW;
        }
        return id;
    }

    void destroyWindow(WindowId id) override {
        auto it = windows_.find(id);
        if (it == windows_.end())
            return;
        unregisterWindowHandler(id);
        SDL_Window* w = it->second.window;
        windows_.erase(it);
        for (auto p = pending_.begin(); p != pending_.end();)
            p = p->window == id ? pending_.erase(p) : p + 1;
        SDL_DestroyWindow(w);
    }

    void showWindow(WindowId id, bool visible) override {
        WindowRecord* rec = find(id);
        if (!rec)
            return;
        if (visible) {
            if (rec->fullScreen && haveFullScreenMode_)
                cover(*rec);
            SDL_ShowWindow(rec->window);
            queuePlace(id, rec->window);
        } else {
            uncover(*rec);
            SDL_HideWindow(rec->window);
        }
    }

    void setWindowTitle(WindowId id, const std::string& title) override {
        if (WindowRecord* rec = find(id))
            SDL_SetWindowTitle(rec->window, title.c_str());
    }

    bool setWindowRect(WindowId id, int32_t x, int32_t y, int32_t width, int32_t height) override {
        WindowRecord* rec = find(id);
        if (!rec)
            return false;
        SDL_SetWindowPosition(rec->window, heldPosition(x), heldPosition(y));
        SDL_SetWindowSize(rec->window, width > 0 ? width : 1, height > 0 ? height : 1);
        queuePlace(id, rec->window);
        return true;
    }

    bool setPixelFormat(WindowId id, const PixelFormat& format) override {
        return find(id) && format.rgba;
    }

    GLContextId createGLContext(WindowId id) override {
        WindowRecord* rec = find(id);
        if (!rec)
            return NO_CONTEXT;
        setContextAttributes();
        SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext previous = SDL_GL_GetCurrentContext();
        SDL_GLContext c = SDL_GL_CreateContext(rec->window);
        if (!c)
            return NO_CONTEXT;
        // Making a context doesn't make it current here: the engine keeps track of that.
        SDL_GL_MakeCurrent(previous ? previousWindow : nullptr, previous);
        GLContextId cid = nextContext_++;
        contexts_[cid] = c;
        return cid;
    }

    bool makeCurrent(WindowId id, GLContextId cid) override {
        if (cid == NO_CONTEXT)
            return !videoUp_ || SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
        WindowRecord* rec = find(id);
        auto c = contexts_.find(cid);
        if (!rec || c == contexts_.end())
            return false;
        return SDL_GL_MakeCurrent(rec->window, c->second) == 0;
    }

    bool deleteGLContext(GLContextId cid) override {
        auto c = contexts_.find(cid);
        if (c == contexts_.end())
            return false;
        if (SDL_GL_GetCurrentContext() == c->second)
            SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(c->second);
        contexts_.erase(c);
        return true;
    }

    GLContextId currentGLContext() override {
        if (!videoUp_)
            return NO_CONTEXT;
        const SDL_GLContext current = SDL_GL_GetCurrentContext();
        for (const auto& [id, context] : contexts_)
            if (current && context == current)
                return id;
        return NO_CONTEXT;
    }

    bool swapBuffers(WindowId id) override {
        WindowRecord* rec = find(id);
        if (!rec)
            return false;
        SDL_GL_SwapWindow(rec->window);
        return true;
    }

    void* glProcAddress(const char* name) override {
        if (!name || !ensureVideo())
            return nullptr;
        return SDL_GL_GetProcAddress(name);
    }

    // ---- Input
    bool keyboardState(uint8_t state[256]) override {
        for (int vk = 0; vk < 256; ++vk)
            state[vk] = taps_.keyReadsDown(uint8_t(vk), keys_[vk]) ? 0x80 : 0;
        for (int button = 0; button < 3; ++button)
            state[FrameTaps::buttonKey(button)] = isMouseButtonDown(button) ? 0x80 : 0;
        auto pair = [&](uint8_t generic, uint8_t left, uint8_t right) {
            state[generic] = (state[left] | state[right]) & 0x80;
        };
        pair(VirtualKey::SHIFT, VirtualKey::LEFT_SHIFT, VirtualKey::RIGHT_SHIFT);
        pair(VirtualKey::CONTROL, VirtualKey::LEFT_CONTROL, VirtualKey::RIGHT_CONTROL);
        pair(VirtualKey::MENU, VirtualKey::LEFT_MENU, VirtualKey::RIGHT_MENU);
        return true;
    }

    bool isMouseButtonDown(int button) override {
        return button >= 0 && button < 3 && taps_.buttonReadsDown(button, buttons_[button]);
    }

    bool cursorPosition(int32_t& x, int32_t& y) override {
        x = cursorX_;
        y = cursorY_;
        return true;
    }

    bool setCursorPosition(int32_t x, int32_t y) override {
        if (!ensureVideo())
            return false;
        cursorX_ = x;
        cursorY_ = y;
        SDL_Window* w = SDL_GetMouseFocus();
        if (!w && !windows_.empty())
            w = windows_.begin()->second.window;
        if (w) {
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(w, &wx, &wy);
            SDL_WarpMouseInWindow(w, x - wx, y - wy);
        } else {
            SDL_WarpMouseGlobal(x, y);
        }
        return true;
    }

    void showCursor(bool visible) override {
        if (ensureVideo())
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    int mouseSpeed() override { return 10; }

private:
    // The event queue alone, so that SIGINT, SIGTERM and SIGHUP become quit events before
    // any window exists.
    bool ensureEvents() {
        if (!eventsUp_) {
            eventsUp_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
            if (eventsUp_)
                endOnHangUpAsOnTerminate();
        }
        return eventsUp_;
    }

    bool ensureVideo() {
        if (videoUp_)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        videoUp_ = true;
        endOnHangUpAsOnTerminate();
        if (const char* driver = SDL_GetCurrentVideoDriver(); driver && !std::strcmp(driver, "x11"))
            watchForDisplayLoss();
        // Keep the GL library loaded for the life of the process: SDL would unload it with the
        // last window, and a new window would load it again.
        SDL_GL_LoadLibrary(nullptr);
        // Text input has no reader here; keep its events out of the queue.
        SDL_StopTextInput();
        SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
        SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        cursorX_ = x;
        cursorY_ = y;
        return true;
    }

    static void setContextAttributes() {
        // Compatibility profile (no profile mask), double buffered, RGBA, depth of 16 or more.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    }

    static DisplayMode toMode(const SDL_DisplayMode& m) {
        DisplayMode d;
        d.width = static_cast<uint32_t>(m.w);
        d.height = static_cast<uint32_t>(m.h);
        d.bitsPerPixel = SDL_BITSPERPIXEL(m.format);
        d.refreshHz = m.refresh_rate > 0 ? static_cast<uint32_t>(m.refresh_rate) : 0;
        return d;
    }

    // The display's modes. Some drivers list none of a real size (the offscreen one lists
    // 0x0); the desktop's own mode is always among them.
    static std::vector<SDL_DisplayMode> listedModes() {
        std::vector<SDL_DisplayMode> modes;
        int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0)
                modes.push_back(m);
        }
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            bool listed = false;
            for (const SDL_DisplayMode& m : modes)
                listed = listed || (m.w == desktop.w && m.h == desktop.h);
            if (!listed)
                modes.push_back(desktop);
        }
        return modes;
    }

    // A listed mode of exactly the width and height; one that also has the depth and rate
    // is preferred.
    static bool findListedMode(const DisplayMode& mode, SDL_DisplayMode& out) {
        bool found = false;
        for (const SDL_DisplayMode& m : listedModes()) {
            DisplayMode d = toMode(m);
            if (d.width != mode.width || d.height != mode.height)
                continue;
            if (!found || d == mode)
                out = m;
            found = true;
            if (d == mode)
                break;
        }
        return found;
    }

    void cover(WindowRecord& rec) {
        if (rec.coversScreen || !haveFullScreenMode_)
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(rec.window, &w, &h);
        if (w != fullScreenMode_.w || h != fullScreenMode_.h)
            return;
        // Refused: the window stays frameless where it stands.
        if (SDL_SetWindowDisplayMode(rec.window, &fullScreenMode_) == 0 &&
            SDL_SetWindowFullscreen(rec.window, SDL_WINDOW_FULLSCREEN) == 0)
            rec.coversScreen = true;
    }

    static void uncover(WindowRecord& rec) {
        if (!rec.coversScreen)
            return;
        SDL_SetWindowFullscreen(rec.window, 0);
        rec.coversScreen = false;
    }

    WindowRecord* find(WindowId id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    // The window that gets what isn't addressed to one: the oldest.
    WindowId mainWindow() const { return windows_.empty() ? NO_WINDOW : windows_.begin()->first; }

    void queuePlace(WindowId id, SDL_Window* w) {
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &width, &height);
        pending_.push_back(Message::size(id, sizeKindOf(w), width, height));
        pending_.push_back(Message::move(id, x, y));
    }

    static SizeKind sizeKindOf(SDL_Window* w) {
        Uint32 f = SDL_GetWindowFlags(w);
        if (f & SDL_WINDOW_MINIMIZED)
            return SizeKind::Minimized;
        return (f & SDL_WINDOW_MAXIMIZED) ? SizeKind::Maximized : SizeKind::Restored;
    }

    bool takePending(Message& out) {
        if (pending_.empty())
            return false;
        out = pending_.front();
        pending_.pop_front();
        return true;
    }

    void setKey(uint8_t vk, bool down) {
        keys_[vk] = down;
        if (down)
            taps_.keyWentDown(vk);
    }

    void setButton(int button, bool down) {
        buttons_[button] = down;
        if (down)
            taps_.buttonWentDown(button);
    }

    void trackCursor(Uint32 windowId, int x, int y) {
        WindowRecord* rec = find(windowId);
        SDL_Window* w = rec ? rec->window : SDL_GetWindowFromID(windowId);
        if (!w)
            return;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(w, &wx, &wy);
        cursorX_ = wx + x;
        cursorY_ = wy + y;
    }

    WindowId target(Uint32 windowId) const { return windowId ? windowId : mainWindow(); }

    bool translate(const SDL_Event& e, Message& out) {
        switch (e.type) {
        case SDL_QUIT:
            // SIGINT, SIGTERM or the last window closed: ask the main window to close (a close
            // for no window when there is none yet, so that the request is not lost).
            out = Message::close(mainWindow());
            return true;
        case SDL_WINDOWEVENT:
            return translateWindowEvent(e.window, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            uint8_t vk = virtualKeyFromSdlKey(e.key.keysym.sym);
            // A held key repeats its press. The keyboard takes each key message for a change
            // and holds back those of one frame after the first: on slow frames a held key's
            // repeats would pile up ahead of its release and of its next press.
            if (vk == 0 || e.key.repeat)
                return false;
            bool down = e.type == SDL_KEYDOWN;
            bool altHeld = keys_[VirtualKey::LEFT_MENU] || keys_[VirtualKey::RIGHT_MENU];
            setKey(vk, down);
            uint8_t code = messageVirtualKey(vk);
            // The system keys: Alt, F10 and whatever is pressed with Alt reach the keyboard
            // by polling only.
            if (code == VirtualKey::MENU || code == VirtualKey::F10 || altHeld)
                return false;
            out = Message::key(target(e.key.windowID), code, down);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button;
            switch (e.button.button) {
            case SDL_BUTTON_LEFT:
                button = 0;
                break;
            case SDL_BUTTON_RIGHT:
                button = 1;
                break;
            case SDL_BUTTON_MIDDLE:
                button = 2;
                break;
            default:
                return false;
            }
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            setButton(button, down);
            trackCursor(e.button.windowID, e.button.x, e.button.y);
            out = Message::mouseButton(target(e.button.windowID), button, down);
            return true;
        }
        case SDL_MOUSEMOTION:
            trackCursor(e.motion.windowID, e.motion.x, e.motion.y);
            return false;
        default:
            return false;
        }
    }

    bool translateWindowEvent(const SDL_WindowEvent& we, Message& out) {
        WindowId id = we.windowID;
        SDL_Window* w = SDL_GetWindowFromID(id);
        switch (we.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out = Message::close(id);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = Message::activate(id, true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out = Message::activate(id, false);
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out = Message::paint(id);
            return true;
        case SDL_WINDOWEVENT_MOVED:
            out = Message::move(id, we.data1, we.data2);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            out = Message::size(id, SizeKind::Minimized, 0, 0);
            return true;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            int width = 0, height = 0;
            if (w)
                SDL_GetWindowSize(w, &width, &height);
            out = Message::size(id,
                                we.event == SDL_WINDOWEVENT_MAXIMIZED ? SizeKind::Maximized
                                                                      : SizeKind::Restored,
                                width, height);
            return true;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            out = Message::size(id, w ? sizeKindOf(w) : SizeKind::Restored, we.data1, we.data2);
            // A resize has no sizing message before it, so the place follows the size: the
            // window then knows both corners whichever edge was dragged.
            if (w) {
                int x = 0, y = 0;
                SDL_GetWindowPosition(w, &x, &y);
                pending_.push_back(Message::move(id, x, y));
            }
            return true;
        }
        default:
            return false;
        }
    }

    bool videoUp_ = false;
    bool eventsUp_ = false;
    std::map<WindowId, WindowRecord> windows_;
    std::map<GLContextId, SDL_GLContext> contexts_;
    GLContextId nextContext_ = 1;
    std::deque<Message> pending_;
    // Down now, by virtual-key code (the generic Shift, Control and Alt codes follow the
    // sides when read); and by button index.
    bool keys_[256] = {};
    bool buttons_[3] = {};
    FrameTaps taps_;
    int32_t cursorX_ = 0;
    int32_t cursorY_ = 0;
    bool haveFullScreenMode_ = false;
    SDL_DisplayMode fullScreenMode_{};
};

SdlHost& host() {
    // Never destroyed: SDL and the GL driver may already be gone when statics are torn down.
    static SdlHost* h = new SdlHost;
    return *h;
}

Video* installedVideo = nullptr;
Input* installedInput = nullptr;

} // namespace

Events& sdlEvents() { return host(); }
Video& sdlVideo() { return host(); }
Input& sdlInput() { return host(); }

Video& theVideo() { return installedVideo ? *installedVideo : sdlVideo(); }
void installVideo(Video* video) { installedVideo = video; }

Input& theInput() { return installedInput ? *installedInput : sdlInput(); }
void installInput(Input* input) { installedInput = input; }

} // namespace Quor::Platform::Host
