// Containers and windows on a running desktop, driven through the scripted mouse and
// keyboard: which child gets the mouse and the keys, the hover child and the tool-tip
// subject, the press that only brings a window forward, dragging with the capture, filling
// the parent and the background renderer.
#include "engine/interface/BackgroundRenderer.h"
#include "engine/interface/ClientWindow.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;

class ContainerTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        window = new Logged<Window>(log, "W", desktop, false);
        window->setBounds(rect(100, 100, 300, 200));
        root().addChild(window, ParentWindow::FRONT);
        a = add("a", rect(10, 10, 60, 60));
        b = add("b", rect(30, 30, 80, 80));
        frame();
        log.clear();
    }
    LoggedControl* add(const std::string& name, const TBoundingBox<2, int>& bounds) {
        auto* c = new LoggedControl(log, name, desktop);
        c->setBounds(bounds);
        window->addControl(c);
        return c;
    }
    // The lines of the log that start with the name.
    Log of(const std::string& name) const {
        Log out;
        for (const std::string& line : log)
            if (line.rfind(name + " ", 0) == 0)
                out.push_back(line);
        return out;
    }

    Log log;
    Logged<Window>* window = nullptr;
    LoggedControl* a = nullptr;
    LoggedControl* b = nullptr;
};

TEST_F(ContainerTest, OverlappingChildrenTheFirstAddedGetsTheMouseTheLastIsDrawnOnTop) {
    mouse(140, 140); // (40, 40) in the window: inside both
    frame();
    EXPECT_EQ(of("a"), (Log{"a enter", "a move 40,40 by 140,140"}));
    EXPECT_TRUE(of("b").empty());
    EXPECT_EQ(window->getHoverComponent(), a);
    EXPECT_EQ(desktop->getToolTipSubject(), a);

    // A child that uses the press keeps it from the ones after it.
    a->onButton = [](const Quor::Input::MouseButtonEvent&) { return true; };
    button(0, true);
    frame();
    EXPECT_EQ(of("a").back(), "a button 0 down 40,40");
    EXPECT_TRUE(of("b").empty());

    log.clear();
    draw();
    EXPECT_EQ(log, (Log{"W draw", "a draw", "b draw"}));
}

TEST_F(ContainerTest, AHiddenChildIsPassedOverForTheNextOneUnderTheCursor) {
    a->hide();
    log.clear();
    mouse(140, 140);
    button(1, true);
    frame();
    EXPECT_TRUE(of("a").empty());
    EXPECT_EQ(of("b"), (Log{"b enter", "b move 40,40 by 140,140", "b button 1 down 40,40"}));
    EXPECT_EQ(window->getFocusControl(), b);
}

TEST_F(ContainerTest, LeavingAChildForEmptySpaceMakesTheContainerTheToolTipSubject) {
    mouse(115, 115);
    frame();
    EXPECT_EQ(desktop->getToolTipSubject(), a);
    log.clear();
    mouse(290, 190); // inside the window, outside every child
    frame();
    EXPECT_EQ(of("a"), Log{"a leave"});
    EXPECT_TRUE(of("b").empty());
    EXPECT_EQ(window->getHoverComponent(), nullptr);
    EXPECT_EQ(desktop->getToolTipSubject(), window);
    // Leaving the window too: the desktop window becomes the subject.
    mouse(500, 500);
    frame();
    EXPECT_EQ(desktop->getToolTipSubject(), &root());
    EXPECT_FALSE(window->isMouseOver());
}

TEST_F(ContainerTest, APressMakesTheChildUnderItTheFocusAndTheKeysGoThere) {
    click(115, 115); // a uses no buttons
    EXPECT_EQ(window->getFocusControl(), a);
    log.clear();
    tap({&K::X});
    EXPECT_EQ(of("a"), (Log{"a press 0 X", "a char 0 x", "a release 0 X"}));
    // Overlapping children are each offered the press, so the last one offered keeps the keys.
    click(140, 140);
    EXPECT_EQ(window->getFocusControl(), b);
}

TEST_F(ContainerTest, AWindowBehindTakesAPressOnlyToComeToTheFront) {
    auto* front = new Logged<Window>(log, "F", desktop, false);
    front->setBounds(rect(400, 100, 500, 200));
    root().addChild(front, ParentWindow::FRONT);
    frame();
    log.clear();
    mouse(115, 115);
    button(0, true);
    frame();
    EXPECT_EQ(root().getChildWindows().front(), window);
    EXPECT_EQ(of("a"), (Log{"a enter", "a move 15,15 by 115,115"})); // no button
    button(0, false);
    frame();
    button(0, true);
    frame();
    EXPECT_EQ(of("a").back(), "a button 0 down 15,15");
}

TEST_F(ContainerTest, ADragMovesTheWindowByTheCursorAndReleasesTheCapture) {
    auto* dragged = new Logged<Window>(log, "D", desktop, true);
    dragged->setBounds(rect(400, 300, 500, 400));
    root().addChild(dragged, ParentWindow::FRONT);
    mouse(410, 310);
    frame();
    button(0, true);
    frame();
    EXPECT_TRUE(dragged->isDragging());
    EXPECT_EQ(desktop->getMouseCapture(), dragged);
    log.clear();
    mouse(425, 306);
    frame();
    EXPECT_EQ(dragged->getBounds(), rect(415, 296, 515, 396)); // 15 right, 4 up
    // A jump past its edge: the cursor is outside until the window has followed it, so the
    // window hears one leave, and one enter in the next frame.
    mouse(725, 306);
    frame();
    EXPECT_EQ(dragged->getBounds(), rect(715, 296, 815, 396));
    frame();
    frame();
    EXPECT_EQ(of("D"),
              (Log{"D move 425,306 by 15,-4", "D leave", "D move 725,306 by 300,0", "D enter"}));
    button(0, false);
    frame();
    EXPECT_FALSE(dragged->isDragging());
    EXPECT_EQ(desktop->getMouseCapture(), nullptr);
    EXPECT_EQ(dragged->getBounds(), rect(715, 296, 815, 396));
}

TEST_F(ContainerTest, AWindowThatFillsItsParentTakesItsWholeClientArea) {
    auto* parent = new ParentWindow(desktop);
    parent->setBounds(rect(100, 100, 900, 700));
    auto* filler = new Window(desktop, false);
    filler->setFillParent(true);
    parent->addChild(filler, ParentWindow::FRONT);
    EXPECT_EQ(filler->getBounds(), rect(0, 0, 800, 600));
    parent->setBounds(rect(0, 0, 320, 200)); // and it follows
    EXPECT_EQ(filler->getBounds(), rect(0, 0, 320, 200));
    parent->destroy();
}

TEST_F(ContainerTest, AClientWindowWithARendererDrawsNoQuadButStillItsFrame) {
    struct Scene : BackgroundRenderer {
        explicit Scene(int& n) : renders(n) {}
        ~Scene() override { renders = -1; }
        void render(ClientWindow*) override { ++renders; }
        int& renders;
    };
    int renders = 0;
    auto* client = new ClientWindow(desktop);
    client->setBounds(rect(0, 0, 50, 50));
    client->setBackgroundRenderer(new Scene(renders));
    root().addChild(client, ParentWindow::BACK);
    window->destroy(); // only the client window is left to draw
    draw();
    EXPECT_EQ(renders, 1);
    ASSERT_EQ(context->draws.size(), 2u); // the desktop window's quad, then the client's frame
    EXPECT_EQ(context->draws[0].mode, "TRIANGLES");
    EXPECT_EQ(context->draws[1].mode, "LINES");
    client->setBackgroundRenderer(nullptr);
    EXPECT_EQ(renders, -1); // the window owned it
}

} // namespace
} // namespace QuorTest
