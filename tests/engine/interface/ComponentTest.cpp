// Components and controls on their own: ids, bounds and their hook, the decoration buffer
// and what it holds, the render pipeline, placement by alignment, absolute bounds and the
// end of a container's children.
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/interface/Alignment.h"
#include "engine/interface/Window.h"

#include "tests/engine/interface/DesktopFixture.h"
#include "tests/engine/interface/Probes.h"

#include <gtest/gtest.h>

#include <vector>

namespace QuorTest {
namespace {

using namespace Quor::Interface;

// The tests build elements against the fixture's desktop and call their methods directly, so each
// effect shows at once in bounds, buffer contents, the recording context's calls or the shared
// log. Controls that stay out of a container are held by the test itself, while those passed to
// addControl or addChild belong to the tree from then on. The log is a member, so it is still
// there when TearDown ends the desktop and the elements left in its tree.
class ComponentTest : public DesktopFixture {
protected:
    // Gives back a raw pointer to a control that has no parent yet. The caller must put it in a
    // unique_ptr or hand it to a container.
    LoggedControl* control(const std::string& name) {
        return new LoggedControl(log, name, desktop.get());
    }
    // The decoration's 14 vertices.
    static std::vector<Vector2f> decoration(const Component& c) {
        // Without a buffer the result is empty, so a comparison with expected vertices fails
        // instead of reading through null.
        std::vector<Vector2f> out;
        Quor::Graphics::VertexBuffer* buffer = c.getDecoration();
        if (!buffer)
            return out;
        // 14 vertices of two 4-byte floats make 14 * 2 * 4 = 112 bytes.
        EXPECT_EQ(buffer->getSize(), 112u);
        void* data = buffer->lock(Quor::Graphics::BufferAccess::READ_ONLY);
        const auto* f = static_cast<const float*>(data);
        for (int i = 0; i < Component::DECORATION_VERTICES; ++i)
            out.emplace_back(f[2 * i], f[2 * i + 1]);
        buffer->unlock(data);
        return out;
    }
    Log log;
};

TEST_F(ComponentTest, AutomaticIdsCountDownAndAGivenIdLeavesTheCounterAlone) {
    // Declarators are initialised from left to right, so a takes its id before b; the comparison
    // below depends on that.
    std::unique_ptr<LoggedControl> a(control("a")), b(control("b"));
    EXPECT_LT(a->getId(), 0);
    EXPECT_EQ(b->getId(), a->getId() - 1);
    b->setId(5);
    std::unique_ptr<LoggedControl> c(control("c"));
    EXPECT_EQ(b->getId(), 5);
    // With a at n, b was given n - 1. Changing b to 5 neither returns that number nor moves the
    // counter, so c gets n - 2.
    EXPECT_EQ(c->getId(), a->getId() - 2);
}

TEST_F(ComponentTest, TheBoundsHookRunsOnlyForARealChange) {
    std::unique_ptr<LoggedControl> c(control("c"));
    c->setBounds(TBoundingBox<2, int>()); // invalid over invalid
    EXPECT_EQ(c->boundsChanges, 0);
    c->setBounds(rect(0, 0, 10, 10));
    c->setBounds(rect(0, 0, 10, 10));
    EXPECT_EQ(c->boundsChanges, 1);
    c->setBounds(rect(0, 0, 10, 11));
    EXPECT_EQ(c->boundsChanges, 2);
    // The maximum lies below the minimum. Going from a valid box to an invalid one is a real
    // change, the third; the next invalid box adds none.
    c->setBounds(rect(5, 5, 0, 0)); // made invalid
    EXPECT_FALSE(c->getBounds().valid);
    c->setBounds(rect(9, 9, 1, 1)); // another invalid box: equal
    EXPECT_EQ(c->boundsChanges, 3);
}

TEST_F(ComponentTest, TheDecorationHoldsTheQuadThenTheFrameOfTheLocalBounds) {
    // The first six vertices are the quad's two triangles, the other eight the top, bottom, left
    // and right lines. The bottom line lies at y = 20 - 1 = 19 and the right one at x = 100 - 1 =
    // 99, which keeps the frame within the bounds. The order matters, because rendering draws the
    // ranges (0, 6) and (6, 8).
    const std::vector<Vector2f> expected = {{0, 0},   {0, 20}, {100, 20}, {0, 0},  {100, 20},
                                            {100, 0}, {0, 0},  {100, 0},  {0, 19}, {100, 19},
                                            {0, 0},   {0, 20}, {99, 0},   {99, 20}};
    std::unique_ptr<LoggedControl> c(control("c"));
    c->setBackgroundVisible(true);
    c->setBounds(rect(0, 0, 100, 20));
    EXPECT_EQ(decoration(*c), expected);
    // A container builds its own from (0, 0): its children are drawn in that system too.
    std::unique_ptr<Logged<Window>> w(new Logged<Window>(log, "w", desktop.get(), false));
    // The same 100 x 20 size as the control but away from the origin, so an offset that slipped
    // into the vertices would show.
    w->setBounds(rect(300, 300, 400, 320));
    EXPECT_EQ(decoration(*w), expected);
}

TEST_F(ComponentTest, TheDecorationExistsWhileSomethingOfItShows) {
    std::unique_ptr<LoggedControl> c(control("c"));
    c->setBackgroundVisible(true);
    EXPECT_EQ(c->getDecoration(), nullptr); // no bounds yet
    c->setBounds(rect(0, 0, 10, 10));
    Quor::Graphics::VertexBuffer* made = c->getDecoration();
    ASSERT_NE(made, nullptr);
    // The frame goes on before the background goes off, so there is no moment with both hidden,
    // which would release the buffer and make the pointer comparison below meaningless.
    c->setFrameVisible(true);
    c->setBackgroundVisible(false);
    EXPECT_EQ(c->getDecoration(), made); // the frame still needs it
    c->setFrameVisible(false);
    EXPECT_EQ(c->getDecoration(), nullptr);
    c->setFrameVisible(true);
    EXPECT_NE(c->getDecoration(), nullptr);
    // The frame is still visible here: invalid bounds alone are enough to drop the buffer.
    c->setBounds(TBoundingBox<2, int>());
    EXPECT_EQ(c->getDecoration(), nullptr);
}

TEST_F(ComponentTest, RenderingDrawsTheBackgroundTheContentAndTheFrameInOrder) {
    // Its content is a line in the context's own log, between the draws.
    struct Marked : Control {
        // Component is a virtual base, so the most derived class has to initialise it itself.
        explicit Marked(Desktop* d) : Component(d), Control(d) {}
        void renderContent() override {
            // The cast holds because the fixture's desktop draws on an InterfaceRenderContext.
            // Recording into the same list as the draw calls makes their order comparable.
            static_cast<InterfaceRenderContext*>(getRenderContext())->record("content");
        }
    } c(desktop.get());
    c.setBounds(rect(0, 0, 100, 20));
    c.setBackgroundVisible(true);
    c.setBackgroundColour(Colour(0.25f, 0.5f, 0.75f, 1.0f));
    c.setFrameVisible(true);
    c.setFrameColour(Colour(1.0f, 0.0f, 0.0f, 0.5f));
    const std::string quad = "drawVertices(TRIANGLES,0,6)", frame = "drawVertices(LINES,6,8)";
    struct Case {
        bool frameOnTop;
        std::vector<std::string> order;
    };
    for (const Case& k :
         {Case{true, {quad, "content", frame}}, Case{false, {quad, frame, "content"}}}) {
        c.setFrameOnTop(k.frameOnTop);
        // A width other than 1 beforehand, so that the check for 1 after rendering proves that
        // render set it.
        context->getLineState()->setWidth(3.0f);
        context->draws.clear();
        context->clearCalls();
        c.render();
        std::vector<std::string> order;
        // Calls that only change state are skipped; just the two draws and the content marker are
        // compared.
        for (const std::string& call : context->calls)
            if (call == quad || call == frame || call == "content")
                order.push_back(call);
        EXPECT_EQ(order, k.order);
        EXPECT_EQ(context->count("applyBlendFunction(SOURCE_ALPHA,ONE_MINUS_SOURCE_ALPHA)"),
                  k.frameOnTop ? 1 : 0); // set once; the second pass finds it set
        EXPECT_EQ(context->getLineState()->getWidth(), 1.0f);
        // The content marker goes into calls and not into draws, so the quad is at 0 and the frame
        // at 1 in both passes.
        ASSERT_EQ(context->draws.size(), 2u);
        const auto& quadDraw = context->draws[0];
        const auto& frameDraw = context->draws[1];
        EXPECT_EQ(quadDraw.colour, Colour(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_EQ(frameDraw.colour, Colour(1.0f, 0.0f, 0.0f, 0.5f));
    }
    // Hidden, or without valid bounds, nothing is drawn.
    c.hide();
    // One cleared list covers both renders below, the hidden one and the one with invalid bounds.
    context->clearCalls();
    c.render();
    c.show();
    c.setBounds(TBoundingBox<2, int>());
    c.render();
    EXPECT_TRUE(context->calls.empty());
}

TEST_F(ComponentTest, AlignmentsPlaceAControlInsideItsContainer) {
    struct Case {
        const Alignment* horizontal;
        const Alignment* vertical;
        TBoundingBox<2, int> expected;
    };
    // The container is 101 x 50 and the control 20 x 10. MAX gives 101 - 20 = 81 and 50 - 10 = 40,
    // the vertical centre (50 - 10) / 2 = 20. A null alignment keeps that axis as it was set, and
    // the container's own corner at 300 plays no part.
    const Case cases[] = {
        {&Alignment::CENTER, nullptr, rect(40, 7, 60, 17)}, // (101 - 20) / 2 = 40
        {nullptr, &Alignment::CENTER, rect(5, 20, 25, 30)},
        {&Alignment::MAX, &Alignment::MAX, rect(81, 40, 101, 50)},
        {&Alignment::MIN, &Alignment::MIN, rect(0, 0, 20, 10)},
        {nullptr, nullptr, rect(5, 7, 25, 17)},
    };
    for (const Case& k : cases) {
        Window container(desktop.get(), false);
        container.setBounds(rect(300, 300, 401, 350));
        LoggedControl* c = control("c");
        c->setBounds(rect(5, 7, 25, 17));
        c->setHorizontalAlignment(k.horizontal);
        c->setVerticalAlignment(k.vertical);
        container.addControl(c);
        EXPECT_EQ(c->getBounds(), k.expected) << (k.horizontal ? k.horizontal->getName() : "-")
                                              << " " << (k.vertical ? k.vertical->getName() : "-");
    }
}

TEST_F(ComponentTest, AnAlignedControlFollowsItsContainerButNotAnInvalidOne) {
    Window container(desktop.get(), false);
    LoggedControl* c = control("c");
    c->setBounds(rect(5, 7, 25, 17));
    c->setHorizontalAlignment(&Alignment::MAX);
    container.addControl(c);
    EXPECT_EQ(c->getBounds(), rect(5, 7, 25, 17)); // the container has no bounds yet
    container.setBounds(rect(0, 0, 200, 100));
    // x becomes 200 - 20 = 180, while y stays 7 for want of a vertical alignment.
    EXPECT_EQ(c->getBounds(), rect(180, 7, 200, 17));
    container.setBounds(rect(50, 50, 150, 100));
    // Only the new width of 100 counts, 100 - 20 = 80; the container's move to (50, 50) does not
    // enter the control's bounds.
    EXPECT_EQ(c->getBounds(), rect(80, 7, 100, 17));
}

TEST_F(ComponentTest, AbsoluteBoundsAndPointsPassThroughEveryAncestor) {
    root().setBounds(rect(0, 0, 800, 600));
    auto* window = new Window(desktop.get(), false);
    window->setBounds(rect(100, 50, 300, 250));
    root().addChild(window, ParentWindow::FRONT);
    LoggedControl* c = control("c");
    c->setBounds(rect(10, 10, 20, 20));
    window->addControl(c);
    // The window's corner is added to the local box: 10 + 100 = 110 and 10 + 50 = 60.
    EXPECT_EQ(c->getAbsoluteBounds(), rect(110, 60, 120, 70));

    Vector2i p(15, 12); // in the window's client coordinates, where c's bounds live
    window->clientToDesktop(p);
    EXPECT_EQ(p, Vector2i(115, 62));
    window->desktopToClient(p);
    EXPECT_EQ(p, Vector2i(15, 12));
    // An element without a parent leaves points alone.
    std::unique_ptr<LoggedControl> lone(control("lone"));
    lone->clientToDesktop(p);
    EXPECT_EQ(p, Vector2i(15, 12));
}

TEST_F(ComponentTest, TheVisibilityHookRunsOnlyOnAChange) {
    std::unique_ptr<LoggedControl> c(control("c"));
    // A new control is already visible, so this call is silent, as is the second hide: four calls
    // leave two lines.
    c->show();
    c->hide();
    c->hide();
    c->show();
    EXPECT_EQ(log, (Log{"c hidden", "c shown"}));
}

TEST_F(ComponentTest, AContainerEndsItsChildrenLastFirstAndEachIsHeardOf) {
    // Declared ahead of the window and its controls, since it must still exist when they report
    // their end.
    DeletionLog deletions;
    auto* window = new Window(desktop.get(), true);
    window->setId(100);
    window->attach(&deletions);
    for (int id : {1, 2, 3, 4}) {
        LoggedControl* c = control("c");
        c->setId(id);
        c->attach(&deletions);
        window->addControl(c);
    }
    // A destroyed control leaves its container at once.
    window->findControl(2)->destroy();
    EXPECT_EQ(window->getControlCount(), 3);
    EXPECT_EQ(deletions.ids, std::vector<int>{2});
    window->destroy();
    // After the early end of 2, the window reports itself before its children, which then go in
    // reverse order of adding: 4, 3, 1.
    EXPECT_EQ(deletions.ids, (std::vector<int>{2, 100, 4, 3, 1}));
}

} // namespace
} // namespace QuorTest
