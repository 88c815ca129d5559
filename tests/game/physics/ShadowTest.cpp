// The horseshoes' shadows on the terrain: where their lines lie, when they are rebuilt, and
// what is drawn.
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/LineState.h"
#include "tests/game/physics/PhysicsFixture.h"

#include <set>

using namespace QuorTest;

namespace {

class Shadow : public PhysicsFixture {
protected:
    // A horseshoe of the round lying still at the placement.
    Horseshoe& place(const Vector3f& position, const TQuaternion& rotation) {
        Horseshoe& h = launch(position, rotation, Vector3f());
        h.clearInFlight();
        level->getHorseshoesInMotion().clear();
        return h;
    }

    // The part of the render buffer that the shadow uses.
    static std::vector<Vector3f> points(Horseshoe& h) {
        Quor::Graphics::VertexBuffer* buffer = h.getRenderBuffer();
        EXPECT_LE(h.getShadowVertexCount() * sizeof(Vector3f), buffer->getSize());
        void* data = buffer->lock(Quor::Graphics::BufferAccess::READ_ONLY);
        const auto* p = static_cast<const Vector3f*>(data);
        std::vector<Vector3f> out(p, p + h.getShadowVertexCount());
        buffer->unlock(data);
        return out;
    }

    // What a frame's first pass and check pass leave: nothing marked as moved.
    void settle(Horseshoe& h) {
        h.preUpdate();
        level->update(); // no round state: the pass ends early, after the mark is cleared
        ASSERT_FALSE(level->isPlacementChanged());
    }
};

// The part of the lines that lies on the side from a to b, seen from above: how long it is
// together and how far along the side it reaches at both ends.
struct Cover {
    float length = 0, from = 1e9f, to = -1e9f;
};
Cover coverOf(const std::vector<Vector3f>& lines, const Vector3f& a, const Vector3f& b) {
    Cover c;
    const Vector3f side(b[0] - a[0], b[1] - a[1], 0);
    const float sideLength = side.length();
    const Vector3f unit = side * (1.0f / sideLength);
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        float along[2];
        bool onSide = true;
        for (int k = 0; k < 2; ++k) {
            const Vector3f q(lines[i + k][0] - a[0], lines[i + k][1] - a[1], 0);
            along[k] = q.dot(unit);
            const Vector3f off = q - unit * along[k];
            onSide = onSide && off.length() < 1e-4f;
        }
        if (!onSide)
            continue;
        c.length += std::fabs(along[1] - along[0]);
        c.from = std::min({c.from, along[0], along[1]});
        c.to = std::max({c.to, along[0], along[1]});
    }
    return c;
}

} // namespace

// Cast straight down on the flat ground, the three sides of the U lie exactly under the
// horseshoe, cut where the sides end, and are drawn as wide lines in the shadow material.
TEST_F(Shadow, TheOutlineFallsStraightDownOntoTheTerrain) {
    Horseshoe& h = place(Vector3f(1.3f, -2.2f, GROUND + 0.4f), turn(37, Vector3f(0, 0, 1)));
    context->clearCalls();
    level->renderShadows();
    const std::vector<Vector3f> lines = points(h);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 2, 0u);
    for (const Vector3f& p : lines)
        EXPECT_NEAR(p[2], GROUND, 1e-5f);

    float total = 0;
    const std::vector<Vector3f>& hull = h.getHullCorners();
    for (size_t k = 0; k + 1 < hull.size(); ++k) {
        Vector3f a = hull[k], b = hull[k + 1];
        h.localToWorldPoint(a);
        h.localToWorldPoint(b);
        const Cover c = coverOf(lines, a, b);
        EXPECT_NEAR(c.length, 0.3f, 1e-4f) << "side " << k;
        EXPECT_NEAR(c.from, 0.0f, 1e-4f) << "side " << k;
        EXPECT_NEAR(c.to, 0.3f, 1e-4f) << "side " << k;
        total += c.length;
    }
    float drawn = 0;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        drawn += (lines[i + 1] - lines[i]).length();
    EXPECT_NEAR(drawn, total, 1e-4f) << "every line lies on a side";

    EXPECT_EQ(context->getCurrentMaterial(), level->getShadowMaterial());
    EXPECT_EQ(context->getLineState()->getWidth(), 5.0f);
    EXPECT_EQ(context->count("drawVertices(LINES,0," + std::to_string(lines.size()) + ")"), 1);
}

// A side that runs along the light (the horseshoe standing on its back) casts nothing.
TEST_F(Shadow, ASideAlongTheLightCastsNothing) {
    Horseshoe& h = place(Vector3f(-2, -3, GROUND + 0.4f), turn(90, Vector3f(1, 0, 0)));
    level->renderShadows();
    const std::vector<Vector3f> lines = points(h);
    Vector3f a = h.getHullCorners()[1], b = h.getHullCorners()[2];
    h.localToWorldPoint(a);
    h.localToWorldPoint(b);
    EXPECT_NEAR(coverOf(lines, a, b).length, 0.3f, 1e-4f);
    float drawn = 0;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        drawn += (lines[i + 1] - lines[i]).length();
    EXPECT_NEAR(drawn, 0.3f, 1e-4f) << "the two upright sides add nothing";
}

// A resting shadow is only drawn again; moving the horseshoe, or the level's actors, builds
// it anew. Off the terrain there is none, until the horseshoe comes over it.
TEST_F(Shadow, AShadowIsRebuiltOnlyWhenSomethingMoved) {
    Horseshoe& h = place(Vector3f(2, 2, GROUND + 0.1f), TQuaternion());
    level->renderShadows();
    const std::vector<Vector3f> built = points(h);
    ASSERT_FALSE(built.empty());

    settle(h);
    const float mark[6] = {7, 7, 7, 8, 8, 8};
    h.getRenderBuffer()->setRawData(mark, sizeof mark);
    h.setShadowVertexCount(2);
    context->clearCalls();
    level->renderShadows();
    EXPECT_EQ(points(h), (std::vector<Vector3f>{{7, 7, 7}, {8, 8, 8}})) << "not rebuilt";
    EXPECT_EQ(context->count("drawVertices(LINES,0,2)"), 1);

    h.editTransform().editTranslation()[0] += 0.5f;
    level->renderShadows();
    EXPECT_GE(points(h).size(), 6u) << "moved: rebuilt";

    h.setFollowsTerrain(false); // the placement leaves it where it is
    settle(h);
    h.getRenderBuffer()->setRawData(mark, sizeof mark);
    h.setShadowVertexCount(2);
    level->placeOnTerrain();
    level->renderShadows();
    EXPECT_GE(points(h).size(), 6u) << "the level's actors placed: rebuilt";

    settle(h);
    h.editTransform().editTranslation()[0] = 40;
    context->clearCalls();
    level->renderShadows();
    EXPECT_TRUE(points(h).empty());
    EXPECT_EQ(context->count("drawVertices"), 0);

    settle(h);
    h.editTransform().editTranslation()[0] = 3;
    level->renderShadows();
    EXPECT_GE(points(h).size(), 6u);
}

// A moving shadow changes its number of lines every frame; its buffer keeps one block for
// them, and each frame draws the lines of that frame only.
TEST_F(Shadow, AMovingShadowKeepsItsBlockAndDrawsOnlyItsLines) {
    Horseshoe& h = place(Vector3f(1, 1, GROUND + 0.3f), turn(10, Vector3f(0, 0, 1)));
    level->renderShadows();
    Quor::Graphics::VertexBuffer* buffer = h.getRenderBuffer();
    void* block = buffer->lock(Quor::Graphics::BufferAccess::READ_ONLY);
    buffer->unlock(block);
    const uint32_t size = buffer->getSize();
    std::set<size_t> counts;
    for (int frame = 1; frame <= 12; ++frame) {
        h.editTransform().setRotation(turn(10.0f + 7.0f * frame, Vector3f(0, 0, 1)));
        h.editTransform().editTranslation() = Vector3f(1 + 0.13f * frame, 1, GROUND + 0.3f);
        context->clearCalls();
        level->renderShadows();
        const std::vector<Vector3f> lines = points(h);
        counts.insert(lines.size());
        EXPECT_EQ(context->count("drawVertices(LINES,0," + std::to_string(lines.size()) + ")"), 1)
            << "frame " << frame;
        void* now = buffer->lock(Quor::Graphics::BufferAccess::READ_ONLY);
        buffer->unlock(now);
        EXPECT_EQ(now, block) << "frame " << frame;
        EXPECT_EQ(buffer->getSize(), size) << "frame " << frame;
    }
    EXPECT_GT(counts.size(), 1u) << "the shadow's size changed on the way";
}

TEST_F(Shadow, WithoutHorseshoesNothingIsDrawn) {
    context->clearCalls();
    level->renderShadows();
    EXPECT_TRUE(context->calls.empty());
}
