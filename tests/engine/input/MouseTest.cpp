/*
 * Checks the mouse's motion, cursor handling and buttons over a fake host. Each update measures
 * how far the cursor is from a reference point: its last position while shown, the window's centre
 * while hidden, where it is put back every frame. Buttons come by message and by poll, and
 * postRender ends their frame. The fixture supplies the window rectangle and a helper that steps
 * one frame and returns its motion.
 */
#include "engine/input/MouseButtonEvent.h"
#include "engine/input/Mouse_Win32.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using Quor::BoundingBox2i;
using Quor::Input::Mouse_Win32;

namespace {

using Moves = std::vector<std::pair<int32_t, int32_t>>;

struct MouseFrames : ::testing::Test {
    QuorTest::FakeHost host;
    // Made in SetUp rather than as a plain member, because the mouse takes the cursor's position
    // when made and the host's cursor has to be at (300, 200) by then.
    std::unique_ptr<Mouse_Win32> mouse;
    BoundingBox2i window{{100, 50}, {900, 650}};
    bool haveWindow = true;

    void SetUp() override {
        host.cursorX = 300;
        host.cursorY = 200;
        mouse = std::make_unique<Mouse_Win32>();
        // Captures the fixture itself, so a test can change the window or take it away later and
        // the next frame follows.
        mouse->setWindowRectangleSource([this](BoundingBox2i& r) {
            r = window;
            return haveWindow;
        });
    }

    // Stands for the user's hand: it isn't recorded in cursorMoves, which lists the moves the
    // mouse asks for.
    void moveTo(int32_t x, int32_t y) {
        host.cursorX = x;
        host.cursorY = y;
    }
    std::pair<int, int> frame() {
        mouse->update();
        mouse->postRender();
        // The motion is still there after postRender, which doesn't clear it.
        return {mouse->getAxisDelta(0), mouse->getAxisDelta(1)};
    }
};

} // namespace

TEST_F(MouseFrames, ShownCursorReportsItsOwnMotion) {
    EXPECT_EQ(mouse->getAxisCount(), 2);
    moveTo(310, 195);
    EXPECT_EQ(frame(), std::make_pair(10, -5));
    EXPECT_EQ(frame(), std::make_pair(0, 0));
    moveTo(300, 200);
    EXPECT_EQ(frame(), std::make_pair(-10, 5));
    EXPECT_TRUE(host.cursorMoves.empty());
    EXPECT_EQ(mouse->getCursorPosition()[0], 300);
    EXPECT_EQ(mouse->getCursorPosition()[1], 200);
}

TEST_F(MouseFrames, HiddenCursorIsKeptAtTheWindowCentreAndReportsMotionFromIt) {
    mouse->setCursorVisible(false);
    EXPECT_FALSE(host.cursorVisible);
    EXPECT_FALSE(mouse->isCursorVisible());

    moveTo(320, 200);
    EXPECT_EQ(frame(), std::make_pair(20, 0)); // measured from the last shown position
    // The centre is ((100 + 900) / 2, (50 + 650) / 2) = (500, 350), and the next frame's motion is
    // measured from there: 512 - 500 = 12 and 341 - 350 = -9.
    EXPECT_EQ(host.cursorMoves, (Moves{{500, 350}}));

    moveTo(512, 341);
    EXPECT_EQ(frame(), std::make_pair(12, -9));
    EXPECT_EQ(frame(), std::make_pair(0, 0)); // back at the centre, no motion
    EXPECT_EQ(host.cursorMoves, (Moves{{500, 350}, {500, 350}, {500, 350}}));

    // Shown again: absolute positions, the cursor is left where it is.
    mouse->setCursorVisible(true);
    EXPECT_TRUE(host.cursorVisible);
    moveTo(530, 350);
    // The first frame after showing still measures from the centre, where the cursor was last put:
    // 530 - 500 = 30.
    EXPECT_EQ(frame(), std::make_pair(30, 0));
    moveTo(531, 352);
    EXPECT_EQ(frame(), std::make_pair(1, 2));
    EXPECT_EQ(host.cursorMoves.size(), 3u);
}

TEST_F(MouseFrames, TheCentreTruncatesTowardZero) {
    struct Case {
        BoundingBox2i rect;
        int32_t x, y;
    };
    // The negative cases tell truncation from rounding down: -5 / 2 must give -2, not -3, and
    // -1001 / 2 must give -500, not -501.
    const Case cases[] = {
        {{{0, 0}, {800, 600}}, 400, 300},
        {{{0, 0}, {801, 599}}, 400, 299},
        {{{-5, -3}, {0, 0}}, -2, -1},
        {{{-1000, 10}, {-1, 11}}, -500, 10},
    };
    mouse->setCursorVisible(false);
    for (const Case& c : cases) {
        window = c.rect;
        host.cursorMoves.clear();
        frame();
        EXPECT_EQ(host.cursorMoves, (Moves{{c.x, c.y}}));
    }
}

TEST_F(MouseFrames, HiddenWithoutAWindowTheCursorStaysPut) {
    haveWindow = false;
    mouse->setCursorVisible(false);
    moveTo(305, 200);
    // Motion is still measured from the last position, 305 - 300 = 5; there is just no centre to
    // go back to.
    EXPECT_EQ(frame(), std::make_pair(5, 0));
    EXPECT_TRUE(host.cursorMoves.empty());
}

TEST_F(MouseFrames, AddedMotionIsMeasuredAgainNextFrame) {
    mouse->update();
    // The added motion shows at once and then again in the next frame, so one call counts in two
    // frames.
    mouse->addMotion(TVectorN<2, int>(7, -3));
    EXPECT_EQ(mouse->getAxisDelta(0), 7);
    EXPECT_EQ(mouse->getAxisDelta(1), -3);
    mouse->postRender();
    EXPECT_EQ(frame(), std::make_pair(7, -3));
    EXPECT_EQ(frame(), std::make_pair(0, 0));
}

// Windows counts its show and hide calls, so a repeated hide that reached the system would need
// just as many shows to undo it.
TEST_F(MouseFrames, CursorVisibilityIsAskedOnlyOnAChange) {
    mouse->setCursorVisible(true);
    EXPECT_EQ(host.showCursorCalls, 0);
    mouse->setCursorVisible(false);
    mouse->setCursorVisible(false);
    EXPECT_EQ(host.showCursorCalls, 1);
    mouse->setCursorVisible(true);
    EXPECT_EQ(host.showCursorCalls, 2);
}

TEST_F(MouseFrames, ButtonsByMessageAndByPoll) {
    ASSERT_EQ(mouse->getButtonCount(), 3);
    // Right button by message, the host's state following it.
    host.buttons[1] = true;
    EXPECT_TRUE(mouse->setButtonState(1, true));
    mouse->update();
    EXPECT_TRUE(mouse->getButton(1).wasPressed());
    EXPECT_FALSE(mouse->getButton(0).isDown());
    mouse->postRender();
    mouse->update();
    EXPECT_TRUE(mouse->getButton(1).isDown());
    // The host's button is still down, as in the last poll, so the press isn't reported a second
    // time.
    EXPECT_FALSE(mouse->getButton(1).hasChanged());
    mouse->postRender();

    // Its release message never came; the poll sees it.
    host.buttons[1] = false;
    mouse->update();
    EXPECT_TRUE(mouse->getButton(1).wasReleased());
    mouse->postRender();

    // A middle click within one frame.
    EXPECT_TRUE(mouse->setButtonState(2, true));
    // False means that the release waits until postRender, so the click still shows its press in
    // this frame.
    EXPECT_FALSE(mouse->setButtonState(2, false));
    mouse->update();
    EXPECT_TRUE(mouse->getButton(2).wasPressed());
    mouse->postRender();
    mouse->update();
    EXPECT_TRUE(mouse->getButton(2).wasReleased());
}

// The three buttons are 0 to 2. Messages, polls and queries all check the number and throw instead
// of reading past the records.
TEST_F(MouseFrames, AButtonOutsideTheRecordsIsAnError) {
    EXPECT_THROW(mouse->setButtonState(3, true), std::out_of_range);
    EXPECT_THROW(mouse->setButtonStateFromPoll(-1, true), std::out_of_range);
    EXPECT_THROW(mouse->getButton(3), std::out_of_range);
}

TEST_F(MouseFrames, AButtonEventIsAReleaseUnlessPressedThisFrame) {
    host.buttons[0] = true;
    mouse->setButtonState(0, true);
    mouse->update();
    // The event asks the mouse about the button when it is made, so it has to be made in the frame
    // of the press, before postRender.
    Quor::Input::MouseButtonEvent press(0, TVectorN<2, int>(4, 5), *mouse);
    EXPECT_EQ(press.getButton(), 0);
    EXPECT_FALSE(press.isReleased());
    EXPECT_EQ(press.getPosition()[1], 5);
    mouse->postRender();
    mouse->update();
    EXPECT_TRUE(
        Quor::Input::MouseButtonEvent(0, {}, *mouse).isReleased()); // held counts as not pressed
    // The lookup in the constructor throws, so no event can exist for a button the mouse doesn't
    // have.
    EXPECT_THROW(Quor::Input::MouseButtonEvent(3, {}, *mouse), std::out_of_range);
}
