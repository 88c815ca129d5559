/*
 * Feeds a button down and up readings, by message and by poll, and checks what each frame shows. A
 * frame takes its inputs in order, is read, and then ends with advance, which also lets in a
 * message that had to wait. The scripts run whole sequences of frames through one helper, two
 * tests look at return values and counters around that same boundary, and the last checks the
 * plain previous and current pair on its own.
 */
#include "engine/input/DeviceButton.h"
#include "engine/input/ButtonState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Input::ButtonState;
using Quor::Input::DeviceButton;

namespace {

// One frame of a button's life: what reached it, in order, and what the frame then shows.
// Inputs: 'D' a down message, 'U' an up message, 'd' a poll that reads down, 'u' a poll that
// reads up (the devices poll only when the reading changed since the last frame).
// Shown: 'P' pressed this frame, 'R' released this frame, 'H' held down, '-' up.
struct Frame {
    const char* inputs;
    char shown;
};

struct Script {
    const char* name;
    std::vector<Frame> frames;
};

// Press and release are asked before the down state, because a button pressed this frame is also
// down and would otherwise show as 'H'.
char shownBy(const DeviceButton& b) {
    if (b.wasPressed())
        return 'P';
    if (b.wasReleased())
        return 'R';
    return b.isDown() ? 'H' : '-';
}

void run(const Script& script) {
    // One button lives through the whole script, so what a frame shows depends on the frames
    // before it.
    DeviceButton button;
    int index = 0;
    for (const Frame& frame : script.frames) {
        for (const char* c = frame.inputs; *c; ++c) {
            switch (*c) {
            case 'D':
                button.setState(true);
                break;
            case 'U':
                button.setState(false);
                break;
            case 'd':
                button.setStateFromPoll(true);
                break;
            case 'u':
                button.setStateFromPoll(false);
                break;
            default:
                // FAIL returns from run, so the rest of a mistyped script is skipped while the
                // other scripts still run.
                FAIL() << "bad input " << *c;
            }
        }
        // The state is read before advance ends the frame. With "DU" the press shows here, advance
        // then applies the waiting release, and the next, empty frame shows 'R'.
        EXPECT_EQ(shownBy(button), frame.shown)
            << script.name << ", frame " << index << " (" << frame.inputs << ")";
        button.advance();
        ++index;
    }
}

} // namespace

TEST(DeviceButton, FrameScripts) {
    // Each advance lets in one waiting message. For "DUD" the first down applies at once and the
    // other two wait, so the frames show 'P', 'R' and 'P' although nothing new arrives after the
    // first.
    const Script scripts[] = {
        {"press held over frames, then released",
         {{"Dd", 'P'}, {"", 'H'}, {"", 'H'}, {"Uu", 'R'}, {"", '-'}}},
        {"press and release within one frame: seen for one frame each",
         {{"DU", 'P'}, {"", 'R'}, {"", '-'}}},
        {"quick click right after a slow click",
         {{"Dd", 'P'},
          {"", 'H'},
          {"Uu", 'R'},
          {"", '-'},
          {"DU", 'P'},
          {"", 'R'},
          {"", '-'},
          {"DU", 'P'},
          {"", 'R'},
          {"", '-'}}},
        {"slow clicks in a row",
         {{"Dd", 'P'}, {"Uu", 'R'}, {"Dd", 'P'}, {"Uu", 'R'}, {"Dd", 'P'}, {"Uu", 'R'}}},
        {"release after the window lost its message",
         {{"Dd", 'P'}, {"", 'H'}, {"u", 'R'}, {"", '-'}}},
        {"press and release that come by poll only",
         {{"d", 'P'}, {"", 'H'}, {"u", 'R'}, {"d", 'P'}, {"u", 'R'}}},
        {"two presses in one frame: the second waits and changes nothing",
         {{"DD", 'P'}, {"", 'H'}, {"Uu", 'R'}}},
        {"a message behind the poll changes nothing, the next one in its frame waits",
         {{"d", 'P'}, {"u", 'R'}, {"DU", '-'}, {"", '-'}, {"Dd", 'P'}, {"Uu", 'R'}}},
        {"press, release and press within one frame",
         {{"DUD", 'P'}, {"", 'R'}, {"", 'P'}, {"Uu", 'R'}}},
    };
    for (const Script& s : scripts)
        run(s);
}

TEST(DeviceButton, QueuedMessageIsCountedWhenApplied) {
    DeviceButton b;
    b.setState(true);
    EXPECT_FALSE(b.setState(false)); // waits
    EXPECT_EQ(b.getPendingCount(), 1u);
    EXPECT_EQ(b.getReleaseCounter().messageCount, 0u);
    // The result tells whether a waiting message was applied. With nothing waiting, the second
    // call returns false and the changed mark is gone.
    EXPECT_TRUE(b.advance());
    EXPECT_EQ(b.getPendingCount(), 0u);
    EXPECT_EQ(b.getReleaseCounter().messageCount, 1u);
    EXPECT_TRUE(b.isChangedThisFrame());
    EXPECT_FALSE(b.advance());
    EXPECT_FALSE(b.isChangedThisFrame());
}

// If a poll marked the frame as changed, the up message after it would have to wait and the
// release would show a frame late.
TEST(DeviceButton, PollNeverQueuesNorMarksTheFrame) {
    DeviceButton b;
    EXPECT_TRUE(b.setStateFromPoll(true));
    EXPECT_FALSE(b.isChangedThisFrame());
    EXPECT_TRUE(b.setState(false)); // the message still applies in this frame
    EXPECT_EQ(b.getPendingCount(), 0u);
}

TEST(ButtonState, Queries) {
    struct Case {
        bool previous, current;
        bool down, wasDown, changed, pressed, released;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, false},
        {false, true, true, false, true, true, false},
        {true, true, true, true, false, false, false},
        {true, false, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        ButtonState s;
        s.set(c.previous);
        // The second set pushes the first value into the previous place, so the state's starting
        // value no longer matters: false and then true reads as a press.
        s.set(c.current);
        EXPECT_EQ(s.isDown(), c.down);
        EXPECT_EQ(s.wasDown(), c.wasDown);
        EXPECT_EQ(s.hasChanged(), c.changed);
        EXPECT_EQ(s.wasPressed(), c.pressed);
        EXPECT_EQ(s.wasReleased(), c.released);
    }
}
