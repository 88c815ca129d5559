// The pit's border, the stake's segment and its list of rings, and the scoring rings draped
// over the terrain.
#include "engine/entities/DefaultActorParent.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/LineState.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "game/entities/level/Pit.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"

#include "tests/game/entities/level/LevelFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace QuorTest;
using Quor::Vector3f;
using Quor::Entities::Entity;
using Vantor::Pit;
using Vantor::Entities::ScoringRing;
using Vantor::Entities::Stake;

namespace {

using Rings = std::vector<EntityHandle<ScoringRing>>;

// A field of 9 x 9 samples over 16 x 16 m whose height rises by `slope` per metre in x.
Quor::Std::Ref<Quor::Geometry::HeightField> field(float slope) {
    // The image is filled through its raw sample pointer before the height field is built from it,
    // so the samples must be complete by then.
    Quor::Std::Ref<Quor::Image::SoftwareSurface> image(
        new Quor::Image::SoftwareSurface(9, 9, Quor::Image::FORMAT_GREY8));
    uint8_t* samples = image->getData();
    // Each row holds the same nine values, so the height changes with x alone. The last column
    // gets 8 * 25 = 200, which still fits a byte.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            samples[row * 9 + column] = uint8_t(column * 25);
    // 200 steps of the grey scale cover the 16 m.
    return Quor::Std::Ref<Quor::Geometry::HeightField>(
        new Quor::Geometry::HeightField(image.get(), Vector3f(16, 16, slope * 16 * 255 / 200)));
}

} // namespace

// A new pit starts with four corners, 2 wide in x and 6 long in y. The order of the vertices
// counts, since whole lists are compared.
TEST(Pit, KeepsTheTwoBySixRectangleUntilItsBorderIsGiven) {
    Pit pit;
    const std::vector<Vector3f> rectangle{{-1, 3, 0}, {-1, -3, 0}, {1, -3, 0}, {1, 3, 0}};
    EXPECT_EQ(pit.getBorder(), rectangle);
    // The argument is the number of vertices kept from the front: 2 leaves the first two corners,
    // and 0 empties the border so that it can be built anew.
    pit.clearBorder(2);
    EXPECT_EQ(pit.getBorder(), (std::vector<Vector3f>{{-1, 3, 0}, {-1, -3, 0}}));
    pit.clearBorder(0);
    // Only x and y are given; the stored vertex gets z = 0.
    pit.addBorderVertex(0.5f, -2.0f);
    EXPECT_EQ(pit.getBorder(), (std::vector<Vector3f>{{0.5f, -2.0f, 0}}));
}

TEST_F(LevelFixture, AStakeIsAGreySegmentDrawnAsAThickLineBeforeItsRings) {
    auto* stake = new Stake;
    Vector3f direction;
    stake->getSegmentDirection(direction);
    EXPECT_EQ(direction, Vector3f(0, 0, 0.85f));
    Quor::Graphics::VertexBuffer* buffer = stake->getVertexBuffer();
    // Two end points of three floats each make 2 * 3 * 4 = 24 bytes.
    ASSERT_EQ(buffer->getSize(), 24u);
    void* data = buffer->lock(Quor::Graphics::BufferAccess::READ_ONLY);
    float points[6];
    // The points are copied out while the buffer is locked, because the mapped memory may not be
    // read after the unlock.
    std::memcpy(points, data, sizeof points);
    buffer->unlock(data);
    EXPECT_EQ(std::vector<float>(points, points + 6), (std::vector<float>{0, 0, 0, 0, 0, 0.85f}));
    EXPECT_FALSE(stake->getMaterial()->isLit());
    EXPECT_EQ(stake->getMaterial()->getColor()[0], 0.5f);

    // Returns the draw calls logged since the last clear and clears the log again, so each use
    // sees one rendering only. The text is cut at its last comma, which drops the vertex count and
    // leaves the primitive and the first vertex.
    const auto draws = [&] {
        std::vector<std::string> out;
        for (const std::string& call : context->calls)
            if (call.rfind("drawVertices", 0) == 0)
                out.push_back(call.substr(0, call.rfind(',')));
        context->clearCalls();
        return out;
    };
    // Calls logged before this point, such as those from reading the buffer, must not be mixed
    // with the rendering's.
    context->clearCalls();
    stake->renderContents();
    EXPECT_EQ(draws(), std::vector<std::string>{"drawVertices(LINES,0"});
    EXPECT_EQ(context->getCurrentMaterial(), stake->getMaterial());
    EXPECT_EQ(context->getLineState()->getWidth(), Stake::LINE_WIDTH);

    auto terrain = field(0.0f);
    auto* ring = new ScoringRing;
    ring->setRadius(1.0f);
    stake->addChild(EntityHandle<Entity>(ring));
    // Only the stake is told to follow the terrain, and only the stake is rendered. The ring's
    // strip in the list below shows that both reach the ring as its child.
    stake->callFollowTerrain(*terrain, Quor::Matrix34f::identity());
    stake->renderContents();
    EXPECT_EQ(draws(),
              (std::vector<std::string>{"drawVertices(LINES,0", "drawVertices(LINE_STRIP,0"}));
    stake->destroy();
}

// The list of rings and the list of children are kept apart: adding a ring again lengthens the
// first but not the second, and a child that is no ring enters only the second.
TEST_F(LevelFixture, AStakeListsEachRingAsOftenAsItWasAdded) {
    auto* stake = new Stake;
    auto* ring = new ScoringRing;
    auto* other = new ScoringRing;
    auto* prop = new Quor::Entities::DefaultActorParent;
    // Handles made from the raw pointers, so that the expected lists can be compared with the
    // stake's own.
    const EntityHandle<ScoringRing> r(ring), o(other);

    stake->addChild(EntityHandle<Entity>(ring));
    stake->addChild(EntityHandle<Entity>(prop));
    stake->addChild(EntityHandle<Entity>(other));
    stake->addChild(EntityHandle<Entity>(ring));
    EXPECT_EQ(stake->getRings(), (Rings{r, o, r}));
    // Four calls of addChild leave three children, as the second one for the same ring adds no
    // child.
    EXPECT_EQ(stake->getChildCount(), 3);

    // One removal ends the ring's place among the children but takes only its first entry from the
    // list, so {r, o, r} becomes {o, r}.
    EXPECT_TRUE(stake->removeChild(ring));
    EXPECT_EQ(stake->getRings(), (Rings{o, r}));
    EXPECT_FALSE(stake->removeChild(ring)); // no longer a child: the list stays
    EXPECT_EQ(stake->getRings(), (Rings{o, r}));
    EXPECT_TRUE(stake->removeChild(prop));
    EXPECT_EQ(stake->getRings(), (Rings{o, r}));

    other->destroy(); // a ring that ends leaves the list
    EXPECT_EQ(stake->getRings(), (Rings{r}));
    // The ring and the prop were removed from the stake above, so each is ended by its own call.
    ring->destroy();
    prop->destroy();
    stake->destroy();
}

// Draped on flat and sloping ground, the ring's strip lies on the surface all the way
// round and ends where it started; a ring off the terrain has nothing to draw.
TEST_F(LevelFixture, ARingIsDrapedOnTheTerrainAsAClosedStrip) {
    struct Case {
        const char* what;
        float slope;
        Vector3f at;
        bool onField;
    };
    // The first case starts at z = 5 above flat ground, so the placement has to replace the given
    // height and not add to it. The last lies at 40 m, well beyond the 16 m field.
    const Case cases[] = {
        {"flat ground", 0.0f, Vector3f(1, -2, 5), true},
        {"a slope", 0.5f, Vector3f(-3, 1, 0), true},
        {"off the field", 0.0f, Vector3f(40, 40, 0), false},
    };
    for (const Case& c : cases) {
        auto terrain = field(c.slope);
        auto* ring = new ScoringRing;
        ring->setRadius(1.5f);
        ring->setColor(1, 0, 0);
        ring->editTransform().setTranslation(c.at);
        ring->callFollowTerrain(*terrain, Quor::Matrix34f::identity());

        const auto& vertices = ring->getMesh().getVertices();
        // The mesh keeps its one part even when there is nothing to draw; the part's count is then
        // 0, like the number of vertices.
        ASSERT_EQ(ring->getMesh().getParts().size(), 1u);
        EXPECT_EQ(ring->getMesh().getParts()[0].count, vertices.size()) << c.what;
        if (!c.onField) {
            EXPECT_TRUE(vertices.empty()) << c.what;
            ring->destroy();
            continue;
        }
        // Closing the strip repeats the first point, so even a ring on flat ground has more
        // vertices than the circle has points.
        ASSERT_GT(vertices.size(), ScoringRing::CIRCLE_POINTS) << c.what;
        EXPECT_EQ(vertices.front().x, vertices.back().x) << c.what;
        EXPECT_EQ(vertices.front().y, vertices.back().y) << c.what;
        EXPECT_EQ(vertices.front().z, vertices.back().z) << c.what;
        // Read after the placement, which keeps x and y but sets z to the ground's height under
        // the centre.
        const Vector3f centre = ring->getTransform().getTranslation();
        EXPECT_NEAR(centre[2], terrain->getHeight(Quor::Vector2f(c.at[0], c.at[1])), 1e-4f);
        for (const auto& v : vertices) {
            const float r = std::hypot(v.x, v.y);
            EXPECT_LE(r, 1.5f + 1e-4f) << c.what;
            // Points between the circle's corners lie on straight chords, which run slightly
            // inside the radius. With 24 corners half a chord spans pi / 24, or 7.5 degrees, so
            // the nearest point is 1.5 * cos(7.5 degrees), about 1.487, from the centre.
            EXPECT_GE(r, 1.5f * std::cos(3.14159265f / 24) - 1e-4f) << c.what;
            // The vertices are relative to the ring's centre, so it is added before the terrain is
            // asked for the height.
            const float ground =
                terrain->getHeight(Quor::Vector2f(centre[0] + v.x, centre[1] + v.y));
            EXPECT_NEAR(centre[2] + v.z, ground, 1e-3f) << c.what;
        }
        EXPECT_FALSE(ring->getMaterial().isLit());
        EXPECT_EQ(ring->getMaterial().getColor()[0], 1.0f);

        // A new radius shows after the next placement.
        ring->setRadius(0.5f);
        ring->callFollowTerrain(*terrain, Quor::Matrix34f::identity());
        EXPECT_NEAR(
            std::hypot(ring->getMesh().getVertices()[0].x, ring->getMesh().getVertices()[0].y),
            0.5f, 1e-4f);

        context->clearCalls();
        // A width other than the ring's is set first, so that the 1 found afterwards must come
        // from the ring's own rendering.
        context->getLineState()->setWidth(7.0f);
        ring->renderContents();
        EXPECT_EQ(context->getLineState()->getWidth(), 1.0f);
        EXPECT_EQ(context->count("drawVertices(LINE_STRIP,0," +
                                 std::to_string(ring->getMesh().getVertices().size()) + ")"),
                  1)
            << c.what;
        ring->destroy();
    }
}
