// The SDL host's windows, messages and polled state, on SDL's offscreen video driver. Events
// are pushed into SDL's queue as the system would deliver them.
#include "engine/platform/host/Events.h"
#include "engine/platform/host/Input.h"
#include "engine/platform/host/Video.h"

#include <SDL.h>

#include <csignal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quor::Platform::Host;

namespace {

// Keeps a copy of each message it is handed. Setting answer to false before createWindow makes it
// refuse Create, and with it the window.
class Recorder : public MessageHandler {
public:
    bool onMessage(const Message& m) override {
        seen.push_back(m);
        return answer;
    }
    std::vector<Message> seen;
    bool answer = true;
};

// Gives each test a hidden 320x240 window at (10, 20) with an empty queue. The push helpers feed
// raw events to SDL, drain() turns them into messages and brings the polled state up to date, and
// the handler hears nothing unless a message is dispatched. SDL's queue and the host's input state
// outlive a test, so keys and buttons pressed in one should be released before it ends.
class HostSdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(theVideo().initialize()) << SDL_GetError();
        WindowSpec spec;
        spec.title = "Test";
        spec.x = 10;
        spec.y = 20;
        spec.width = 320;
        spec.height = 240;
        spec.minWidth = 200;
        spec.minHeight = 100;
        window = theVideo().createWindow(spec, &handler);
        ASSERT_NE(window, NO_WINDOW);
        // Throws away what creation queued. Create is not among it, as it went straight to the
        // handler during createWindow.
        drain();
    }

    void TearDown() override {
        theVideo().destroyWindow(window);
        // Takes off what destroying the window queued, so the next test doesn't find it.
        drain();
    }

    // Takes messages until none is left, without dispatching them. This is also the pump that
    // input polling depends on, so a test has to drain before it asks for key or button state.
    std::vector<Message> drain() {
        std::vector<Message> out;
        Message m;
        while (theEvents().peekMessage(m))
            out.push_back(m);
        return out;
    }

    // SDL answers 1 for a queued event, 0 for one that was filtered out and a negative number on
    // error, so just 1 will do.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // What a and b mean depends on the event: a position for MOVED, a size for SIZE_CHANGED, and
    // nothing for most others used here.
    void pushWindowEvent(Uint8 event, Sint32 a = 0, Sint32 b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        push(e);
    }

    // Just the key code is filled in, not the scancode, so the tests rely on the host translating
    // from keysym.sym.
    void pushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        push(e);
    }

    // The position is relative to the window's client area, as SDL reports it.
    void pushButton(Uint8 button, bool down, Sint32 x = 0, Sint32 y = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    bool keyDown(uint8_t vk) {
        uint8_t state[256];
        EXPECT_TRUE(theInput().keyboardState(state));
        // The high bit of a key's byte means down.
        return (state[vk] & 0x80) != 0;
    }

    Recorder handler;
    WindowId window = NO_WINDOW;
};

std::string describe(const Message& m) {
    // Indexed by the value of MessageType, so the order must follow that enumeration. A type added
    // in its middle would shift the names, and one added at its end would read past the array.
    const char* names[] = {"Create", "Move",    "Size",  "Activate",   "Paint",
                           "Close",  "KeyDown", "KeyUp", "ButtonDown", "ButtonUp"};
    std::string s = names[static_cast<int>(m.type)];
    switch (m.type) {
    case MessageType::Move:
        return s + " " + std::to_string(m.x) + "," + std::to_string(m.y);
    case MessageType::Size:
        // The size kind is printed as a number: in the tests below 0 goes with an ordinary size
        // and 1 with a minimized window.
        return s + " " + std::to_string(static_cast<int>(m.sizeKind)) + " " + std::to_string(m.x) +
               "x" + std::to_string(m.y);
    case MessageType::Activate:
        return s + (m.active ? " on" : " off");
    case MessageType::KeyDown:
    case MessageType::KeyUp:
        return s + " " + std::to_string(m.virtualKey);
    case MessageType::ButtonDown:
    case MessageType::ButtonUp:
        return s + " " + std::to_string(m.button);
    default:
        return s;
    }
}

std::vector<std::string> describe(const std::vector<Message>& ms) {
    std::vector<std::string> out;
    for (const Message& m : ms)
        out.push_back(describe(m));
    return out;
}

} // namespace

TEST_F(HostSdlEvents, CreationDeliversCreateInsideAndMakesAHiddenWindowWithItsPlace) {
    // SetUp drained the queue without dispatching, so the one message seen must have been
    // delivered directly by createWindow.
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].type, MessageType::Create);
    EXPECT_EQ(handler.seen[0].window, window);

    SDL_Window* w = SDL_GetWindowFromID(window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE);
    int x, y, width, height;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({10, 20, 320, 240}));
    SDL_GetWindowMinimumSize(w, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Test");
    theVideo().setWindowTitle(window, "Vantor");
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Vantor");
}

TEST_F(HostSdlEvents, AWindowWhoseCreateIsRefusedIsNotMade) {
    Recorder refusing;
    refusing.answer = false;
    WindowSpec spec;
    spec.width = 100;
    spec.height = 100;
    EXPECT_EQ(theVideo().createWindow(spec, &refusing), NO_WINDOW);
    ASSERT_EQ(refusing.seen.size(), 1u);
    EXPECT_EQ(refusing.seen[0].type, MessageType::Create);
    // createWindow returns no id for a refused window, so the id comes from the Create message.
    // With it the test can show that neither the SDL window nor the handler's entry was left
    // behind.
    WindowId refusedId = refusing.seen[0].window;
    EXPECT_EQ(SDL_GetWindowFromID(refusedId), nullptr);
    EXPECT_EQ(findWindowHandler(refusedId), nullptr);
}

TEST_F(HostSdlEvents, ShowingAndMovingReportTheClientAreaSizeFirst) {
    theVideo().showWindow(window, true);
    std::vector<std::string> shown = describe(drain());
    // At least two, because more messages may follow the size and the place. The test fixes the
    // first two and their order.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Size 0 320x240");
    EXPECT_EQ(shown[1], "Move 10,20");

    ASSERT_TRUE(theVideo().setWindowRect(window, -5, 30, 400, 300));
    std::vector<std::string> moved = describe(drain());
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved[0], "Size 0 400x300");
    EXPECT_EQ(moved[1], "Move -5,30");
    EXPECT_TRUE(handler.seen.size() == 1u) << "messages are handed out, never handled, by peek";
}

TEST_F(HostSdlEvents, APlaceBeyondWhatTheWindowSystemHoldsIsHeldAtItsEdge) {
    // Both coordinates fit in 32 bits but lie far outside the range held here, which ends at 16384
    // each way.
    ASSERT_TRUE(theVideo().setWindowRect(window, 2147483000, -2147483000, 400, 300));
    std::vector<std::string> moved = describe(drain());
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved[1], "Move 16384,-16384");

    WindowSpec spec;
    spec.x = 2147483000;
    // That number is SDL_WINDOWPOS_UNDEFINED, 0x1FFF0000. Passed on unchanged it would let SDL
    // pick the place, so the expected 16384 shows that the value is limited first.
    spec.y = 536805376; // what SDL would take for "undefined"
    spec.width = 64;
    spec.height = 64;
    Recorder other;
    const WindowId far = theVideo().createWindow(spec, &other);
    ASSERT_NE(far, NO_WINDOW);
    // Removes the messages of creation, so the list below starts with those of showing.
    drain();
    theVideo().showWindow(far, true);
    std::vector<std::string> shown = describe(drain());
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Move 16384,16384");
    theVideo().destroyWindow(far);
}

TEST_F(HostSdlEvents, WindowEventsBecomeTheirMessages) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    // A pushed event doesn't move the real window. The message repeats the event's numbers, while
    // SDL still has the window at (10, 20).
    pushWindowEvent(SDL_WINDOWEVENT_MOVED, -30, -40);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pushWindowEvent(SDL_WINDOWEVENT_ENTER); // nothing the window hears of
    // A quit event names no window, yet it must arrive as a Close for the fixture's window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    std::vector<Message> ms = drain();
    // RESTORED carries no size, so 320x240 is the window's own. SIZE_CHANGED yields two messages,
    // the event's size and then the place, which is the real 10,20 and not the -30,-40 pushed
    // earlier. ENTER adds nothing.
    EXPECT_EQ(describe(ms),
              std::vector<std::string>({"Activate on", "Activate off", "Paint", "Move -30,-40",
                                        "Size 1 0x0", "Size 0 320x240", "Size 0 640x480",
                                        "Move 10,20", "Close", "Close"}));
    for (const Message& m : ms)
        EXPECT_EQ(m.window, window);
}

TEST_F(HostSdlEvents, WaitTakesOneMessageAndDispatchRunsTheWindowsHandler) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    Message m;
    ASSERT_EQ(theEvents().waitMessage(m), 1);
    EXPECT_EQ(m.type, MessageType::Close);
    // Still just Create: waiting hands the message out, and the handler runs when it is
    // dispatched.
    EXPECT_EQ(handler.seen.size(), 1u);
    EXPECT_TRUE(dispatchMessage(m));
    ASSERT_EQ(handler.seen.size(), 2u);
    EXPECT_EQ(handler.seen[1].type, MessageType::Close);

    // No handler is registered under this id, so dispatching reports false and does nothing to the
    // fixture's handler.
    Message stray = Message::paint(window + 1000);
    EXPECT_FALSE(dispatchMessage(stray));
    // The second event was still queued, so waitMessage took one message and no more.
    EXPECT_EQ(describe(drain()), std::vector<std::string>({"Paint"}));
}

TEST_F(HostSdlEvents, KeysArriveAsMessagesExceptTheSystemKeysAndPollingSeesThemAll) {
    struct Step {
        SDL_Keycode key;
        bool down;
        const char* message; // nullptr: no message
        uint8_t polled;      // a code that is down after the step (0: none checked)
    };
    // The steps build on each other: a key stays held until its own release, which is why B sends
    // no message while Alt is down. Both Shift keys send 16, but polling tells them apart. After
    // the right one is released the generic code must still read down, because the left one holds
    // it.
    const Step steps[] = {
        {SDLK_a, true, "KeyDown 65", 0x41},
        {SDLK_LALT, true, nullptr, VirtualKey::MENU}, // Alt: polling only
        {SDLK_b, true, nullptr, 0x42},                // held with Alt: polling only
        {SDLK_b, false, nullptr, 0},
        {SDLK_LALT, false, nullptr, 0},
        {SDLK_F10, true, nullptr, 0x79}, // F10: polling only
        {SDLK_F10, false, nullptr, 0},
        {SDLK_a, false, "KeyUp 65", 0},
        {SDLK_RSHIFT, true, "KeyDown 16", VirtualKey::SHIFT},
        {SDLK_LSHIFT, true, "KeyDown 16", VirtualKey::LEFT_SHIFT},
        {SDLK_RSHIFT, false, "KeyUp 16", VirtualKey::SHIFT}, // the left one still holds it
        {SDLK_LSHIFT, false, "KeyUp 16", 0},
        {SDLK_TAB, true, nullptr, 0}, // unknown to the engine
        {SDLK_KP_ENTER, true, "KeyDown 13", 0x0D},
        {SDLK_KP_ENTER, false, "KeyUp 13", 0},
    };
    int index = 0;
    for (const Step& s : steps) {
        pushKey(s.key, s.down);
        // Each step has its own drain, so a release is seen in a later pump than its press and
        // takes effect at once.
        std::vector<std::string> got = describe(drain());
        if (s.message) {
            EXPECT_EQ(got, std::vector<std::string>({s.message})) << "step " << index;
        } else {
            EXPECT_TRUE(got.empty()) << "step " << index;
        }
        if (s.polled) {
            EXPECT_TRUE(keyDown(s.polled)) << "step " << index;
        }
        ++index;
    }
    // Tab was pressed and not released, yet all 256 entries must be 0. A key without a code must
    // leave no trace in the polled state.
    uint8_t state[256];
    ASSERT_TRUE(theInput().keyboardState(state));
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(state[vk], 0) << "still down at the end: " << vk;
}

// SDL counts left, middle, right as 1, 2, 3, whereas here left is 0, right 1 and middle 2, so the
// mapping is more than a subtraction.
TEST_F(HostSdlEvents, MouseButtonsAreNumberedLeftRightMiddleAndFollowThePoll) {
    pushButton(SDL_BUTTON_LEFT, true, 5, 6);
    pushButton(SDL_BUTTON_RIGHT, true);
    pushButton(SDL_BUTTON_MIDDLE, true);
    pushButton(SDL_BUTTON_X1, true); // no such button here
    EXPECT_EQ(describe(drain()),
              std::vector<std::string>({"ButtonDown 0", "ButtonDown 1", "ButtonDown 2"}));
    EXPECT_TRUE(theInput().isMouseButtonDown(0));
    EXPECT_TRUE(theInput().isMouseButtonDown(1));
    EXPECT_TRUE(theInput().isMouseButtonDown(2));
    EXPECT_FALSE(theInput().isMouseButtonDown(3));
    // The keyboard's state holds the mouse buttons too, under their own virtual key codes.
    EXPECT_TRUE(keyDown(VirtualKey::RIGHT_BUTTON));

    pushButton(SDL_BUTTON_RIGHT, false);
    EXPECT_EQ(describe(drain()), std::vector<std::string>({"ButtonUp 1"}));
    EXPECT_TRUE(theInput().isMouseButtonDown(0));
    EXPECT_FALSE(theInput().isMouseButtonDown(1));
    // Lets go of the rest, because the input state is shared with the tests that follow.
    pushButton(SDL_BUTTON_LEFT, false);
    pushButton(SDL_BUTTON_MIDDLE, false);
    drain();
}

// Each drain is the pump before one frame.
TEST_F(HostSdlEvents, ATapBetweenTwoFramesReadsDownThroughTheNextFrameAndUpFromTheOneAfter) {
    struct Case {
        const char* what;
        SDL_Keycode key; // 0: a button
        Uint8 button;
        // Left Alt has two entries, since its own code and the generic one must both hold the tap.
        std::vector<uint8_t> codes; // what the keyboard's state shows down
    };
    const Case cases[] = {
        {"Return", SDLK_RETURN, 0, {0x0D}},
        {"left Alt", SDLK_LALT, 0, {VirtualKey::LEFT_MENU, VirtualKey::MENU}},
        {"F10", SDLK_F10, 0, {VirtualKey::F10}},
        {"left button", 0, SDL_BUTTON_LEFT, {VirtualKey::LEFT_BUTTON}},
        {"right button", 0, SDL_BUTTON_RIGHT, {VirtualKey::RIGHT_BUTTON}},
        {"middle button", 0, SDL_BUTTON_MIDDLE, {VirtualKey::MIDDLE_BUTTON}},
    };
    // SDL's left 1, middle 2 and right 3 become 0, 2 and 1. Entry 0 is a filler, as no SDL button
    // has that number.
    const int indexOf[] = {-1, 0, 2, 1}; // by SDL button
    for (const Case& c : cases) {
        const auto reads = [&](bool down) {
            // Polls twice to show that reading a tap doesn't use it up: the state changes with the
            // pump, not with the question.
            for (int poll = 0; poll < 2; ++poll) {
                for (uint8_t code : c.codes)
                    EXPECT_EQ(keyDown(code), down) << c.what << ", code " << int(code);
                // A button can be asked for in two ways, and both must agree.
                if (!c.key) {
                    EXPECT_EQ(theInput().isMouseButtonDown(indexOf[c.button]), down) << c.what;
                }
            }
        };
        const auto press = [&](bool down) {
            if (c.key)
                pushKey(c.key, down);
            else
                pushButton(c.button, down);
        };
        // Press and release reach the same pump. Taking just the last state would lose the tap, so
        // the key has to read down until the next pump.
        press(true);
        press(false);
        drain();
        reads(true);
        // Nothing new is queued, so this pump alone must end the tap.
        drain();
        reads(false);

        // Held from one frame into the next, it reads up in the frame of its release.
        press(true);
        // This time the press has had a frame of its own, so the release isn't held back as it is
        // for a tap.
        drain();
        reads(true);
        press(false);
        drain();
        reads(false);
    }
}

TEST_F(HostSdlEvents, TheCursorIsKeptInScreenPixelsFromMotionAndMoves) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = 5;
    e.motion.y = 6;
    push(e);
    EXPECT_TRUE(drain().empty()) << "motion is no message";
    int32_t x = 0, y = 0;
    ASSERT_TRUE(theInput().cursorPosition(x, y));
    // The motion is relative to the window and the cursor is kept in screen pixels: 10 + 5 = 15
    // and 20 + 6 = 26.
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 26);

    // The point lies inside the window, at (160, 120) from its corner, so a motion event from the
    // move converts back to the same screen position.
    ASSERT_TRUE(theInput().setCursorPosition(170, 140));
    ASSERT_TRUE(theInput().cursorPosition(x, y));
    EXPECT_EQ(x, 170);
    EXPECT_EQ(y, 140);
    drain(); // whatever motion the move itself reports leaves the cursor there
    ASSERT_TRUE(theInput().cursorPosition(x, y));
    EXPECT_EQ(x, 170);
    EXPECT_EQ(y, 140);
    EXPECT_EQ(theInput().mouseSpeed(), 10);
}

TEST_F(HostSdlEvents, DisplayModesComeFromTheFirstDisplay) {
    DisplayMode current;
    ASSERT_TRUE(theVideo().currentDisplayMode(current));
    EXPECT_GT(current.width, 0u);
    EXPECT_GE(current.bitsPerPixel, 16u);
    std::vector<DisplayMode> modes = theVideo().displayModes();
    bool listed = false;
    for (const DisplayMode& m : modes)
        listed = listed || (m.width == current.width && m.height == current.height);
    EXPECT_TRUE(listed);

    // Seven pixels wider than the current mode, a size the display is not expected to list.
    DisplayMode odd{current.width + 7, current.height, current.bitsPerPixel, 0};
    EXPECT_FALSE(theVideo().setDisplayMode(odd)) << "a size that isn't listed is refused";
    EXPECT_TRUE(theVideo().setDisplayMode(current));
}

TEST_F(HostSdlEvents, AFullScreenWindowCoversTheScreenOnlyInATakenMode) {
    DisplayMode desktop;
    ASSERT_TRUE(theVideo().currentDisplayMode(desktop));
    WindowSpec spec;
    spec.fullScreen = true;
    spec.width = 800;
    spec.height = 600;
    Recorder other;
    WindowId full = theVideo().createWindow(spec, &other);
    ASSERT_NE(full, NO_WINDOW);
    SDL_Window* w = SDL_GetWindowFromID(full);

    // 800x600 isn't offered: the window stays a frameless window at (0, 0).
    if (desktop.width != 800 || desktop.height != 600) {
        // The refusal must leave no mode in force, or showing the window would make it cover the
        // screen.
        EXPECT_FALSE(theVideo().setDisplayMode({800, 600, desktop.bitsPerPixel, 0}));
        theVideo().showWindow(full, true);
        Uint32 flags = SDL_GetWindowFlags(w);
        EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
        EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
        int x, y, width, height;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &width, &height);
        EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({0, 0, 800, 600}));
        theVideo().showWindow(full, false);
    }
    theVideo().destroyWindow(full);

    // A listed size that differs from the desktop's mode is taken and covers the screen.
    spec.width = static_cast<int32_t>(desktop.width);
    spec.height = static_cast<int32_t>(desktop.height);
    full = theVideo().createWindow(spec, &other);
    ASSERT_NE(full, NO_WINDOW);
    w = SDL_GetWindowFromID(full);
    // The size is the desktop's own, so the refresh rate is what sets this mode apart. Being taken
    // with 60 Hz added shows that a listed size is enough and the rate needn't match.
    ASSERT_TRUE(theVideo().setDisplayMode(
        {desktop.width, desktop.height, desktop.bitsPerPixel, desktop.refreshHz + 60}));
    theVideo().showWindow(full, true);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    // Acts on a window already on show: going back to the desktop's mode takes it out of full
    // screen without another showWindow.
    ASSERT_TRUE(theVideo().setDisplayMode(desktop)) << "the desktop's mode restores";
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN);
    theVideo().destroyWindow(full);
    drain();
}

TEST_F(HostSdlEvents, DestroyingAWindowDropsItsHandlerAndWaitingMessages) {
    theVideo().showWindow(window, true); // queues its size and place
    // TearDown will destroy the same id once more, so destroyWindow has to put up with a window
    // that is already gone.
    theVideo().destroyWindow(window);
    EXPECT_EQ(findWindowHandler(window), nullptr);
    // Messages may still come out of the queue, but with the handler gone none can be delivered,
    // which leaves Create as the only one seen.
    for (const Message& m : drain())
        EXPECT_FALSE(dispatchMessage(m));
    EXPECT_EQ(handler.seen.size(), 1u);
}

TEST_F(HostSdlEvents, ATerminationInterruptOrHangUpSignalArrivesAsACloseOfTheMainWindow) {
    // By default each of these signals ends the process, so the test gets past the raise only if a
    // handler is in place for all three.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // raise returns after the signal's handler has run, so the close is already pending when
        // the wait begins.
        ASSERT_EQ(std::raise(signal), 0);
        Message m;
        ASSERT_EQ(theEvents().waitMessage(m), 1) << signal;
        EXPECT_EQ(m.type, MessageType::Close) << signal;
        EXPECT_EQ(m.window, window) << signal;
        // One signal makes one Close, with nothing left over for the next round.
        EXPECT_TRUE(drain().empty()) << signal;
    }
}
