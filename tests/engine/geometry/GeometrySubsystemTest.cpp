/*
 * Drives a geometry subsystem through whole frames and checks which animated objects a frame
 * advances, and in which order. The factory hands the engine an OpenGL geometry subsystem, and
 * each Named object appends its name to the shared animations list when it is animated. frame()
 * empties that list, renders once and returns it, so a test compares one frame at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/geometry/Animated.h"
#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"
#include "tests/support/EngineFixture.h"

using namespace Quor;
using namespace Quor::Geometry;

namespace {

std::vector<std::string> animations;

class Named : public Animated {
public:
    explicit Named(std::string objectName) : name(std::move(objectName)) {}
    void animate(const FrameClock& clock) override {
        animations.push_back(name);
        seenClock = &clock;
        // Once; taken out first, since it may end this object.
        std::function<void()> once;
        once.swap(during);
        if (once)
            once();
    }
    std::string name;
    const FrameClock* seenClock = nullptr;
    std::function<void()> during;
};

class GeometryFactory : public QuorTest::RecordingFactory {
public:
    Base::Subsystem* createGeometrySubsystem(Engine&) override {
        return new OpenGL::GeometrySubsystem_OpenGL();
    }
};

class GeometrySubsystemTest : public QuorTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animations.clear();
        engine = Engine::createInstance(factory);
        geometry = dynamic_cast<GeometrySubsystem*>(engine->getGeometrySubsystem());
        ASSERT_NE(geometry, nullptr);
    }
    std::vector<std::string> frame() {
        animations.clear();
        geometry->render();
        return animations;
    }

    GeometryFactory factory;
    Engine* engine = nullptr;
    GeometrySubsystem* geometry = nullptr;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(GeometrySubsystemTest, AnimatedObjectsAreAdvancedEveryFrameWhileTheyLive) {
    EXPECT_EQ(frame(), Names{}) << "nothing registered: only the base step";
    std::unique_ptr<Named> a(new Named("a"));
    {
        Named b("b");
        EXPECT_EQ(frame(), (Names{"a", "b"}));
        EXPECT_EQ(a->seenClock, &engine->getFrameClock());
    }
    EXPECT_EQ(frame(), (Names{"a"}));
    a.reset();
    EXPECT_TRUE(geometry->getAnimated().empty());
}

TEST_F(GeometrySubsystemTest, TwiceRegisteredIsTwiceAnimatedAndRemovedOneEntryAtATime) {
    Named a("a"), b("b");
    // Constructing a already registered it, so this adds a second entry at the end and the walk
    // becomes a, b, a.
    geometry->addAnimated(&a);
    EXPECT_EQ(frame(), (Names{"a", "b", "a"}));
    EXPECT_TRUE(geometry->removeAnimated(&a));
    // The earlier of the two entries went, which is why b now comes before the remaining a.
    EXPECT_EQ(frame(), (Names{"b", "a"}));

    std::unique_ptr<Named> stranger(new Named("s"));
    // Its construction made the one entry removed here, so the second call finds none and returns
    // false.
    EXPECT_TRUE(geometry->removeAnimated(stranger.get()));
    EXPECT_FALSE(geometry->removeAnimated(stranger.get()));
    EXPECT_EQ(frame(), (Names{"b", "a"}));
}

TEST_F(GeometrySubsystemTest, ObjectsMayComeAndGoWhileTheFrameWalksThem) {
    auto* a = new Named("a");
    auto* b = new Named("b");
    auto* c = new Named("c");
    std::unique_ptr<Named> late;
    // a ends itself, b ends c (not yet reached), and a newcomer is reached in the same walk.
    a->during = [&] { delete a; };
    b->during = [&] {
        // c is freed while its entry still lies ahead of the walk, so that entry has to go at once
        // or the walk would call a dead object.
        delete c;
        late.reset(new Named("late"));
    };
    EXPECT_EQ(frame(), (Names{"a", "b", "late"}));
    EXPECT_EQ(frame(), (Names{"b", "late"}));
    delete b;
}
