/*
 * Answers the engine's event, video and input calls from plain containers and fields instead of a
 * real system. Messages leave the queue through waitMessage or peekMessage, and both first hand
 * the scripted taps to taps_, which the polling calls then consult. Window calls look ids up in
 * windows and context calls in contexts, and deleting a context or window also updates the current
 * pair. createWindow and destroyWindow are logged only once they go ahead; the other logged calls
 * are noted before their checks, so refused ones appear in the log too.
 */
#include "tests/support/FakeHost.h"

#include <algorithm>

namespace QuorTest {

namespace Host = Quor::Platform::Host;

FakeHost::FakeHost() {
    Host::installEvents(this);
    Host::installVideo(this);
    Host::installInput(this);
}

FakeHost::~FakeHost() {
    // Windows still open at the end have handlers registered under their ids outside this object,
    // so they are removed here.
    for (auto& [id, w] : windows)
        Host::unregisterWindowHandler(id);
    Host::installEvents(nullptr);
    Host::installVideo(nullptr);
    Host::installInput(nullptr);
}

FakeHost::WindowId FakeHost::window() const {
    return windows.size() == 1 ? windows.begin()->first : Host::NO_WINDOW;
}

int FakeHost::waitMessage(Message& out) {
    ++waitCalls;
    // Runs before the queue is looked at, so taps arrive even when no message is waiting.
    take();
    if (queue.empty() && onEmptyWait)
        onEmptyWait();
    // Checked a second time because onEmptyWait may have posted a message, which is then delivered
    // by this same call.
    if (queue.empty())
        return 0;
    out = queue.front();
    queue.pop_front();
    return 1;
}

bool FakeHost::peekMessage(Message& out) {
    ++peekCalls;
    take();
    if (queue.empty()) {
        // Only peekMessage reports the empty queue to taps_; an empty waitMessage does not.
        taps_.queueEmpty();
        return false;
    }
    out = queue.front();
    queue.pop_front();
    return true;
}

bool FakeHost::currentDisplayMode(DisplayMode& out) {
    if (currentModeFails)
        return false;
    out = current;
    return true;
}

bool FakeHost::setDisplayMode(const DisplayMode& mode) {
    setModeCalls.push_back(mode);
    calls.push_back("setDisplayMode " + std::to_string(mode.width) + " " +
                    std::to_string(mode.height) + " " + std::to_string(mode.bitsPerPixel) + " " +
                    std::to_string(mode.refreshHz));
    // A test's acceptMode replaces the list check entirely.
    if (acceptMode)
        return acceptMode(mode);
    // Only the size is compared: with the default list, 1024 x 768 at 16 bits is accepted and 800
    // x 600 at 24 bits is refused.
    return std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
        return m.width == mode.width && m.height == mode.height;
    });
}

FakeHost::WindowId FakeHost::createWindow(const WindowSpec& spec, Host::MessageHandler* handler) {
    if (failCreateWindow)
        return Host::NO_WINDOW;
    WindowId id = nextWindow_++;
    calls.push_back("createWindow " + std::to_string(id));
    Window w;
    w.spec = spec;
    w.handler = handler;
    w.title = spec.title;
    w.x = spec.x;
    w.y = spec.y;
    w.width = spec.width;
    w.height = spec.height;
    // Stored and registered before the create message is sent, so the handler can already use the
    // new id in calls back to this host.
    windows[id] = w;
    Host::registerWindowHandler(id, handler);
    // A handler that refuses the create message undoes the window: the log then holds both
    // createWindow and destroyWindow, and the id ends up in destroyed. Without a handler no
    // message is sent.
    if (handler && !handler->onMessage(Message::create(id))) {
        destroyWindow(id);
        return Host::NO_WINDOW;
    }
    return id;
}

void FakeHost::destroyWindow(WindowId id) {
    if (!windows.count(id))
        return;
    calls.push_back("destroyWindow " + std::to_string(id));
    Host::unregisterWindowHandler(id);
    windows.erase(id);
    destroyed.push_back(id);
    // Only the window is cleared; currentContext stays set until makeCurrent or deleteGLContext
    // changes it.
    if (currentWindow == id)
        currentWindow = Host::NO_WINDOW;
}

void FakeHost::showWindow(WindowId id, bool visible) {
    calls.push_back("showWindow " + std::to_string(id) + " " + (visible ? "1" : "0"));
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    it->second.shown = visible;
    // Counts hiding as well as showing.
    ++it->second.showCalls;
}

void FakeHost::setWindowTitle(WindowId id, const std::string& title) {
    calls.push_back("setTitle " + std::to_string(id) + " " + title);
    auto it = windows.find(id);
    if (it != windows.end())
        it->second.title = title;
}

bool FakeHost::setWindowRect(WindowId id, int32_t x, int32_t y, int32_t width, int32_t height) {
    calls.push_back("setRect " + std::to_string(id) + " " + std::to_string(x) + " " +
                    std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height));
    auto it = windows.find(id);
    if (it == windows.end())
        return false;
    it->second.x = x;
    it->second.y = y;
    it->second.width = width;
    it->second.height = height;
    return true;
}

bool FakeHost::setPixelFormat(WindowId id, const PixelFormat& format) {
    calls.push_back("setPixelFormat " + std::to_string(id));
    auto it = windows.find(id);
    // A format without rgba is refused and leaves the window's earlier format as it was.
    if (it == windows.end() || !format.rgba)
        return false;
    it->second.hasPixelFormat = true;
    it->second.pixelFormat = format;
    return true;
}

FakeHost::GLContextId FakeHost::createGLContext(WindowId id) {
    calls.push_back("createContext " + std::to_string(id));
    if (failCreateContext || !windows.count(id))
        return Host::NO_CONTEXT;
    GLContextId c = nextContext_++;
    contexts.push_back(c);
    return c;
}

bool FakeHost::makeCurrent(WindowId id, GLContextId context) {
    ++makeCurrentCalls;
    calls.push_back("makeCurrent " + std::to_string(id) + " " + std::to_string(context));
    if (failMakeCurrent)
        return false;
    // Letting go of the context ignores the window id, so it works even after that window is gone.
    if (context == Host::NO_CONTEXT) {
        currentWindow = Host::NO_WINDOW;
        currentContext = Host::NO_CONTEXT;
        return true;
    }
    // Both ids must be live; on failure the previous pair stays current.
    if (!windows.count(id) ||
        std::find(contexts.begin(), contexts.end(), context) == contexts.end())
        return false;
    currentWindow = id;
    currentContext = context;
    return true;
}

bool FakeHost::deleteGLContext(GLContextId context) {
    calls.push_back("deleteContext " + std::to_string(context));
    auto it = std::find(contexts.begin(), contexts.end(), context);
    if (it == contexts.end())
        return false;
    contexts.erase(it);
    // Deleting a context that is not current leaves the current pair alone.
    if (currentContext == context) {
        currentContext = Host::NO_CONTEXT;
        currentWindow = Host::NO_WINDOW;
    }
    return true;
}

bool FakeHost::swapBuffers(WindowId id) {
    calls.push_back("swap " + std::to_string(id));
    auto it = windows.find(id);
    if (it == windows.end())
        return false;
    ++it->second.swaps;
    return true;
}

void FakeHost::take() {
    taps_.takeBegins();
    for (uint8_t code : tapped_)
        taps_.keyWentDown(code);
    // Emptied so that each tap is passed on in one take only.
    tapped_.clear();
}

void FakeHost::pump() {
    Message m;
    // Messages that a handler posts during dispatch are taken in the same run, since the loop ends
    // only on an empty queue.
    while (peekMessage(m))
        Host::dispatchMessage(m);
}

bool FakeHost::keyboardState(uint8_t state[256]) {
    if (keyboardStateFails)
        return false;
    // A key that taps_ reads as down gives exactly 0x80; otherwise the test's byte passes through
    // unchanged, so a value of 1 stays 1.
    for (int vk = 0; vk < 256; ++vk)
        state[vk] = taps_.keyReadsDown(uint8_t(vk), keys[vk] & 0x80) ? 0x80 : keys[vk];
    return true;
}

bool FakeHost::isMouseButtonDown(int button) {
    // The range test comes first and guards the array: -1 or 3 reads as up without touching
    // buttons.
    return button >= 0 && button < 3 && taps_.buttonReadsDown(button, buttons[button]);
}

bool FakeHost::setCursorPosition(int32_t x, int32_t y) {
    // Recorded even when the position does not change, so the list counts calls, not movements.
    cursorMoves.emplace_back(x, y);
    cursorX = x;
    cursorY = y;
    return true;
}

} // namespace QuorTest
