// Scroll bars and scrolled areas on a running desktop: which bars a content needs and the
// view they leave, the thumb, its track and the value it stands for, paging by a click on the
// track, dragging the thumb and cancelling the drag, and the content clipped to the view.
#include "engine/interface/GridLayout.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/Scrollbar.h"
#include "engine/interface/ScrolledArea.h"
#include "engine/interface/Window.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;

// Writes down the scroll position and the scissor of every content drawing.
class ProbeArea : public ScrolledArea {
public:
    explicit ProbeArea(Desktop* desktop)
        : Component(desktop), Control(desktop), ScrolledArea(desktop) {}
    void renderScrolled(const Vector2i& scroll, const TBoundingBox<2, int>& view) override {
        positions.push_back(scroll);
        views.push_back(view);
        auto* context = dynamic_cast<InterfaceRenderContext*>(getRenderContext());
        scissors.push_back(context->scissors.empty() ? TBoundingBox<2, int>()
                                                     : context->scissors.back());
    }
    std::vector<Vector2i> positions;
    std::vector<TBoundingBox<2, int>> views;
    std::vector<TBoundingBox<2, int>> scissors;
};

class ScrollingTest : public InterfaceEngineTest {
protected:
    // A vertical bar on the desktop window along the right edge of (0, 0)-(50, 104): 104
    // long, so 100 positions for thumb and track.
    Scrollbar* verticalBar(int content) {
        auto* bar = new Scrollbar(desktop, true);
        root().addControl(bar);
        bar->setArea(rect(0, 0, 50, 104));
        bar->setContentLength(content);
        bar->attach(&changes);
        frame();
        return bar;
    }
    void press(int index, int x, int y) {
        mouse(x, y);
        button(index, true);
        frame();
    }
    void release(int index) {
        button(index, false);
        frame();
    }
    void moveTo(int x, int y) {
        mouse(x, y);
        frame();
    }

    ChangeCount changes;
};

TEST_F(ScrollingTest, ABarShowsWhenTheContentDoesNotFitAndTakesRoomFromTheOtherAxis) {
    struct Row {
        Vector2i content;
        int verticalPolicy, horizontalPolicy;
        bool vertical, horizontal;
        TBoundingBox<2, int> view;
    };
    // An area of 100 x 60 at (10, 20).
    const Row rows[] = {
        {{0, 0}, 1, 1, false, false, rect(10, 20, 110, 80)},
        {{100, 60}, 1, 1, false, false, rect(10, 20, 110, 80)},
        {{80, 100}, 1, 1, true, false, rect(10, 20, 98, 80)},
        // Wider than the room the vertical bar leaves: both bars, from the first layout on.
        {{90, 100}, 1, 1, true, true, rect(10, 20, 98, 68)},
        {{150, 40}, 1, 1, false, true, rect(10, 20, 110, 68)},
        {{150, 50}, 1, 1, true, true, rect(10, 20, 98, 68)},
        {{0, 0}, 2, 1, true, false, rect(10, 20, 98, 80)},
        {{150, 100}, 0, 1, false, true, rect(10, 20, 110, 68)},
        {{150, 100}, 1, 0, true, false, rect(10, 20, 98, 80)},
    };
    for (const Row& r : rows) {
        auto* area = new ProbeArea(desktop);
        area->setVerticalScrollbarPolicy(r.verticalPolicy);
        area->setHorizontalScrollbarPolicy(r.horizontalPolicy);
        root().addControl(area);
        area->setContentSize(r.content);
        area->setBounds(rect(10, 20, 110, 80));
        const std::string row = text(r.content) + " policies " + std::to_string(r.verticalPolicy) +
                                std::to_string(r.horizontalPolicy);
        Scrollbar* vertical = area->getVerticalScrollbar();
        Scrollbar* horizontal = area->getHorizontalScrollbar();
        EXPECT_EQ(vertical != nullptr, r.verticalPolicy != 0) << row;
        EXPECT_EQ(horizontal != nullptr, r.horizontalPolicy != 0) << row;
        if (vertical) {
            EXPECT_EQ(vertical->isVisible(), r.vertical) << row;
            EXPECT_EQ(vertical->getId(), 3);
            EXPECT_EQ(vertical->getBounds(), rect(88, 0, 100, r.view.max[1] - 20)) << row;
        }
        if (horizontal) {
            EXPECT_EQ(horizontal->isVisible(), r.horizontal) << row;
            EXPECT_EQ(horizontal->getId(), 4);
            EXPECT_EQ(horizontal->getBounds(), rect(0, 48, r.view.max[0] - 10, 60)) << row;
        }
        EXPECT_EQ(area->getViewBox(), r.view) << row;
        area->destroy();
    }
}

TEST_F(ScrollingTest, TheThumbStandsForTheViewAndItsPlaceOnTheTrackForTheOffset) {
    Scrollbar* bar = verticalBar(416);
    EXPECT_EQ(bar->getBounds(), rect(38, 0, 50, 104));
    EXPECT_EQ(bar->getThumb(), rect(40, 2, 48, 27)); // 104 x 100 / 416
    EXPECT_EQ(bar->getTrack().min, 2);
    EXPECT_EQ(bar->getTrack().max, 77);
    EXPECT_EQ(bar->getFrameColour(), Vector4f(0, 0, 1, 1));

    // The thumb dragged along the track: offsets from 0 down to -(416 - 104).
    struct Row {
        int to, thumb, value;
    };
    const Row rows[] = {{12, 4, -8}, {40, 32, -124}, {85, 77, -312}, {300, 77, -312}, {-50, 2, 0}};
    press(0, 44, 10);
    EXPECT_TRUE(bar->isDragging());
    EXPECT_EQ(desktop->getMouseCapture(), bar);
    for (const Row& r : rows) {
        const int before = changes.changes;
        moveTo(44, r.to);
        EXPECT_EQ(bar->getThumb().min[1], r.thumb) << r.to;
        EXPECT_EQ(bar->getThumb().max[1], r.thumb + 25) << r.to;
        EXPECT_EQ(bar->getValue(), r.value) << r.to;
        EXPECT_EQ(changes.changes, before + 1) << r.to;
    }
    moveTo(44, 85);
    release(0);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    EXPECT_EQ(bar->getValue(), -312);

    // Content that fits: the thumb fills the track, which has no length.
    bar->setContentLength(50);
    EXPECT_EQ(bar->getThumb(), rect(40, 2, 48, 102));
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getFrameColour(), Vector4f(0.6f, 0.6f, 0.8f, 1));
}

TEST_F(ScrollingTest, AClickOnTheTrackMovesTheThumbByItsOwnLengthUpToTheTrackEnds) {
    Scrollbar* bar = verticalBar(416);
    struct Row {
        Vector2i at;
        int thumb, changes;
    };
    const Row rows[] = {
        {{44, 60}, 27, 1}, {{44, 90}, 52, 1}, {{44, 90}, 77, 1}, {{44, 103}, 77, 1},
        {{44, 10}, 52, 1}, {{39, 60}, 52, 0}, // beside the thumb, across the axis: nothing
        {{44, 77}, 52, 0}, // just past the thumb's end, which is exclusive: nothing
        {{44, 51}, 27, 1}, // before it
    };
    for (const Row& r : rows) {
        const int before = changes.changes;
        click(r.at[0], r.at[1]);
        EXPECT_EQ(bar->getThumb().min[1], r.thumb) << text(r.at);
        EXPECT_EQ(changes.changes - before, r.changes) << text(r.at);
        EXPECT_FALSE(bar->isDragging());
    }
}

TEST_F(ScrollingTest, ARightClickOrALostCaptureDuringADragPutsTheThumbBack) {
    Scrollbar* bar = verticalBar(416);
    click(44, 60); // the thumb at 27
    press(0, 44, 30);
    moveTo(44, 70);
    EXPECT_EQ(bar->getThumb().min[1], 67);
    draw();
    // Dragged over a longer content, the thumb is white.
    bool white = false;
    for (const auto& d : context->draws)
        white = white || (d.mode == "LINES" && d.count == 8 && d.colour == Vector4f(1, 1, 1, 1) &&
                          d.window.size() == 8);
    EXPECT_TRUE(white);

    const int before = changes.changes;
    press(1, 44, 70);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    EXPECT_EQ(bar->getThumb().min[1], 27);
    EXPECT_EQ(changes.changes, before + 1);
    release(1);
    release(0);
    EXPECT_EQ(bar->getThumb().min[1], 27);

    // Another element taking the capture cancels as well.
    press(0, 44, 30);
    moveTo(44, 90);
    desktop->setMouseCapture(&root());
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(bar->getThumb().min[1], 27);
    desktop->setMouseCapture(nullptr);
}

TEST_F(ScrollingTest, ABarIsPlacedOnlyThroughItsArea) {
    Scrollbar* bar = verticalBar(416);
    bar->setBounds(rect(0, 0, 300, 300));
    EXPECT_EQ(bar->getBounds(), rect(38, 0, 50, 104));
    // A horizontal bar lies along the bottom edge, in the coordinates of the area's corner.
    auto* horizontal = new Scrollbar(desktop, false);
    root().addControl(horizontal);
    horizontal->setArea(rect(100, 200, 300, 260));
    EXPECT_EQ(horizontal->getBounds(), rect(0, 48, 200, 60));
    EXPECT_EQ(horizontal->getVisibleLength(), 200);
}

TEST_F(ScrollingTest, ShortBarsAndHugeContentsKeepAThumbThatMoves) {
    struct Row {
        TBoundingBox<2, int> area;
        int content;
        int thumb;
    };
    const Row rows[] = {
        {rect(0, 0, 50, 3), 100, 0},      // shorter than its margins: no negative thumb
        {rect(0, 0, 50, 104), 100000, 8}, // a thumb of 0.1 pixels would never move
        {rect(0, 0, 50, 6), 100000, 2},
        {TBoundingBox<2, int>(), 100, -1},
    };
    for (const Row& r : rows) {
        auto* bar = new Scrollbar(desktop, true);
        root().addControl(bar);
        bar->setArea(r.area);
        bar->setContentLength(r.content);
        if (r.thumb < 0) {
            EXPECT_FALSE(bar->getThumb().valid);
            EXPECT_FALSE(bar->getTrack().valid);
        } else {
            EXPECT_EQ(bar->getThumb().max[1] - bar->getThumb().min[1], r.thumb);
            EXPECT_GE(bar->getTrack().max, bar->getTrack().min);
        }
        EXPECT_EQ(bar->getValue(), 0);
        bar->destroy();
    }
    Scrollbar* bar = verticalBar(100000);
    click(44, 90);
    EXPECT_EQ(bar->getThumb().min[1], 10);
    EXPECT_LT(bar->getValue(), 0);
}

class ScrolledAreaTest : public ScrollingTest {
protected:
    void SetUp() override {
        ScrollingTest::SetUp();
        window = new Window(desktop, false);
        window->setBounds(rect(100, 100, 400, 400));
        root().addChild(window, ParentWindow::FRONT);
        area = new ProbeArea(desktop);
        window->addControl(area);
        area->setBounds(rect(10, 20, 110, 124)); // 100 x 104
        area->setContentSize(Vector2i(80, 416));
        frame();
    }
    Window* window = nullptr;
    ProbeArea* area = nullptr;
};

TEST_F(ScrolledAreaTest, TheBarsScrollTheContentWhichIsClippedToTheView) {
    Scrollbar* bar = area->getVerticalScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(area->getHorizontalScrollbar()->isVisible());
    EXPECT_EQ(bar->getThumb(), rect(90, 2, 98, 27));

    // The thumb dragged to the end of its track, through the window and the area.
    press(0, 100 + 10 + 94, 100 + 20 + 10);
    moveTo(100 + 10 + 94, 100 + 20 + 200);
    release(0);
    EXPECT_EQ(area->getScrollPosition(), Vector2i(0, -312));

    area->positions.clear();
    draw();
    ASSERT_EQ(area->positions.size(), 1u);
    EXPECT_EQ(area->positions[0], Vector2i(0, -312));
    EXPECT_EQ(area->views[0], rect(10, 20, 98, 124));
    // The view in the desktop is (110, 120)-(198, 224); the target counts rows upwards.
    EXPECT_EQ(area->scissors[0], rect(110, 600 - 224, 198, 600 - 120));
    EXPECT_FALSE(context->scissors.back().valid) << "clipping ends with the content";

    // A click on the track pages.
    click(100 + 10 + 94, 100 + 20 + 5);
    EXPECT_EQ(area->getScrollPosition(), Vector2i(0, -208));
}

TEST_F(ScrolledAreaTest, ContentThatShrinksIntoTheViewIsShownFromItsStart) {
    press(0, 204, 130);
    moveTo(204, 320);
    release(0);
    ASSERT_EQ(area->getScrollPosition(), Vector2i(0, -312));
    // Scrolled to its end, the content shrinks so that it fits: no bar is left to bring its
    // start back, so the view shows it from the start.
    area->setContentSize(Vector2i(80, 50));
    EXPECT_FALSE(area->getVerticalScrollbar()->isVisible());
    EXPECT_EQ(area->getScrollPosition(), Vector2i(0, 0));
    // Longer again, the thumb starts at the top and the content with it.
    area->setContentSize(Vector2i(80, 416));
    EXPECT_EQ(area->getVerticalScrollbar()->getThumb().min[1], 2);
    EXPECT_EQ(area->getScrollPosition(), Vector2i(0, 0));
}

TEST_F(ScrolledAreaTest, TheChildrenFollowTheAreasEnabledStateAndThePolicyNeverRemovesABar) {
    area->setEnabled(false);
    EXPECT_FALSE(area->getVerticalScrollbar()->isEnabled());
    EXPECT_FALSE(area->getHorizontalScrollbar()->isEnabled());
    area->setEnabled(true);
    EXPECT_TRUE(area->getVerticalScrollbar()->isEnabled());

    EXPECT_FALSE(area->isFrameOnTop());
    area->setVerticalScrollbarPolicy(ScrolledArea::NEVER);
    EXPECT_EQ(area->getVerticalScrollbar(), nullptr);
    EXPECT_EQ(area->getControlCount(), 1);
    area->setVerticalScrollbarPolicy(ScrolledArea::ALWAYS);
    ASSERT_NE(area->getVerticalScrollbar(), nullptr);
    EXPECT_TRUE(area->getVerticalScrollbar()->isVisible());
}

TEST(GridLayoutTest, CellsCountFromOneAndAnythingBelowCountsAsOne) {
    const GridLayout grid(10, 5, 20, 3, Vector2i(100, 40));
    struct Row {
        int row, column;
        Vector2i at;
    };
    const Row rows[] = {{1, 1, {15, 23}}, {2, 3, {215, 63}}, {0, -4, {15, 23}}, {3, 1, {15, 103}}};
    for (const Row& r : rows)
        EXPECT_EQ(grid.getCellPosition(r.row, r.column), r.at) << r.row << "," << r.column;
}

} // namespace
} // namespace QuorTest
