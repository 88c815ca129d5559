/*
 * Checks how a render target works together with a running engine: initialising it creates a
 * desktop, resizing it resizes that desktop, and losing activity pauses the engine. The fixture
 * starts the engine first and then makes a target on a recording context. Both are released before
 * the engine shuts down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderContext.h"

using namespace Quor;
using QuorTest::RecordingFactory;
using QuorTest::RecordingRenderContext;

namespace {

class RenderTargetInEngine : public QuorTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = Engine::createInstance(factory);
        context = Std::Ref<RecordingRenderContext>(new RecordingRenderContext());
        target = context->makeTarget(640, 480);
    }
    void TearDown() override {
        // The target's end removes its desktop from the engine's interface subsystem, so it must
        // come before the engine's own teardown.
        target.reset();
        context.reset();
        EngineTest::TearDown();
    }

    RecordingFactory factory;
    Engine* engine = nullptr;
    Std::Ref<RecordingRenderContext> context;
    Std::Ref<QuorTest::RecordingRenderTarget> target;
};

} // namespace

TEST_F(RenderTargetInEngine, InitializeMakesTheDesktopThatFollowsTheSize) {
    ASSERT_TRUE(target->initialize());
    Interface::Desktop* desktop = target->getDesktop();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->getRenderTarget(), target.get());
    const auto& desktops = engine->getInterfaceSubsystem()->getDesktops();
    EXPECT_NE(std::find(desktops.begin(), desktops.end(), desktop), desktops.end());

    // The desktop window takes its bounds from the target without any further call.
    target->setSize(TVectorN<2, int>(1024, 768));
    const TBoundingBox<2, int>& bounds = desktop->getDesktopWindow()->getBounds();
    EXPECT_TRUE(bounds.valid);
    EXPECT_EQ(bounds.max, (TVectorN<2, int>(1024, 768)));

    // The target's end takes its desktop with it.
    target.reset();
    EXPECT_TRUE(engine->getInterfaceSubsystem()->getDesktops().empty());
}

TEST_F(RenderTargetInEngine, AnInactiveTargetPausesTheEngineAndShowsTheCursor) {
    ASSERT_TRUE(target->initialize());
    Interface::Desktop* desktop = target->getDesktop();
    // Cursor requests are counted, so the test compares with the starting count instead of
    // assuming zero.
    const unsigned shown = desktop->getCursorShowCount();

    target->setActive(false);
    EXPECT_FALSE(target->isActive());
    EXPECT_TRUE(engine->isPaused());
    EXPECT_EQ(desktop->getCursorShowCount(), shown + 1);

    target->setActive(false); // no change: no second request
    EXPECT_EQ(desktop->getCursorShowCount(), shown + 1);

    // Becoming active takes back the one request made above, so the count returns exactly to its
    // start.
    target->setActive(true);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(desktop->getCursorShowCount(), shown);
}
