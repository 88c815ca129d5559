// The horseshoe's outline, mass and inertia, its pending contacts, and its force step.
#include "game/entities/physics/Horseshoe.h"

#include "engine/graphics/LineState.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Quor::TQuaternion;
using Quor::Vector3f;
using Vantor::Entities::ContactEvent;
using Vantor::Entities::Horseshoe;

namespace {

// Checks a horseshoe alone, without a level: its geometry and mass properties, which contacts it
// keeps, how a force step changes its motion, and the outline it draws. Horseshoes are released
// through destroy() instead of delete, so the tests own them by a unique_ptr with this deleter.
// Contacts are added by hand with the index of a sample point, and applyForces then acts on the
// resting ones. The fixture's graphics context records its calls, which the drawing test counts.
struct Destroy {
    void operator()(Horseshoe* h) const { h->destroy(); }
};
using Shoe = std::unique_ptr<Horseshoe, Destroy>;

class HorseshoeTest : public QuorTest::RecordingContextTest<> {
protected:
    static Shoe make(float scale = 1.0f, const Quor::Transform& placement = Quor::Transform()) {
        return Shoe(new Horseshoe(placement, scale));
    }
};

void expectNear(const Vector3f& actual, const Vector3f& expected, float tolerance,
                const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}

} // namespace

TEST_F(HorseshoeTest, TheOutlineMassAndInertiaFollowTheScale) {
    Quor::Transform placement(Vector3f(0, 0.05f, -0.0125f));
    placement.setRotation(TQuaternion::fromAxisAngle(180, Vector3f(0, 1, 0)));
    for (float s : {1.0f, 0.5f}) {
        const Shoe h = make(s, placement);
        // The corners run down the left side, along the base and up the right side, so the U is
        // open towards +y. Every coordinate grows with the scale.
        const std::vector<Vector3f> corners{{-0.15f * s, 0.2f * s, 0},
                                            {-0.15f * s, -0.1f * s, 0},
                                            {0.15f * s, -0.1f * s, 0},
                                            {0.15f * s, 0.2f * s, 0}};
        EXPECT_EQ(h->getHullCorners(), corners) << s;
        EXPECT_FLOAT_EQ(h->getLength(), 0.3f * s);
        // The spacing is half the distance between neighbouring points on a side: at scale 1 that
        // distance is 0.3 / 9 = 0.0333 and the spacing 0.3 / 18 = 0.0167.
        EXPECT_FLOAT_EQ(h->getSampleSpacing(), 0.3f * s / 18);

        // The corners first, then 8 points a step of 0.3 s / 9 apart along each of the three
        // sides; the opening between the last corner and the first has none.
        const std::vector<Vector3f>& points = h->getSamplePoints();
        // 4 corners and 3 sides of 8 points make 28.
        ASSERT_EQ(points.size(), 28u);
        for (size_t side = 0; side < 3; ++side)
            for (size_t k = 0; k < 8; ++k) {
                const Vector3f from = corners[side];
                const Vector3f along = (corners[side + 1] - from) * (1.0f / 9);
                // For side 1 and k = 2 this is point 4 + 8 + 2 = 14, lying 3/9 of the way along
                // the base, at x = -0.15 + 0.1 = -0.05 for scale 1.
                expectNear(points[4 + side * 8 + k], from + along * float(k + 1), 1e-6f, "point");
            }

        // The values are those of three equal thin rods, each with a third of the mass, about
        // their common centre of mass at the origin. At scale 1, k is 10.1 * 0.09 / 3 = 0.303. As
        // the body is flat, the first two moments add up to the third: 4/12 + 7/12 = 11/12. The
        // mass does not follow the scale here, so half the size gives a quarter of the inertia.
        const float k = 10.1f * (0.3f * s) * (0.3f * s) / 3;
        EXPECT_FLOAT_EQ(h->getInertia().at(0, 0), k / 3);
        EXPECT_FLOAT_EQ(h->getInertia().at(1, 1), 7 * k / 12);
        EXPECT_FLOAT_EQ(h->getInertia().at(2, 2), 11 * k / 12);
        EXPECT_EQ(h->getInertia().at(0, 1), 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(h->getInverseInertia().at(i, i) * h->getInertia().at(i, i), 1.0f, 1e-6f);

        EXPECT_TRUE(h->getBoundingSphere().valid);
        // The sphere surrounds the square of the four corners, not the centre of mass: y runs from
        // -0.1 to 0.2, so its middle is 0.05, and the radius is half the diagonal, about 0.212 at
        // scale 1.
        expectNear(h->getBoundingSphere().centre, Vector3f(0, 0.05f * s, 0), 1e-7f, "centre");
        EXPECT_FLOAT_EQ(h->getBoundingSphere().radius, std::sqrt(2 * 0.15f * 0.15f) * s);

        // The model is placed, then scaled.
        const Quor::Transform& model = h->getModelPlacement();
        expectNear(model.getTranslation(), placement.getTranslation() * s, 1e-6f, "model");
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // counts.
        EXPECT_NEAR(std::fabs(model.getRotation().dot(placement.getRotation())), 1.0f, 1e-6f);
        EXPECT_EQ(model.hasScale(), s != 1.0f);
        EXPECT_FLOAT_EQ(model.getScale(), s);
    }

    const Shoe h = make();
    EXPECT_FLOAT_EQ(h->getMass(), 10.1f);
    EXPECT_NEAR(h->getGravity(), 9.8155f, 1e-3f);
    EXPECT_FALSE(h->isInFlight());
    EXPECT_EQ(h->getOwner(), -1);
    EXPECT_EQ(h->getTransform().getTranslation(), Vector3f(0, -2.5f, 1.5f));
    Vector3f up(0, 0, 1);
    h->getTransform().getRotation().rotate(up);
    expectNear(up, Vector3f(0, 1, 0), 1e-6f, "waiting on its side"); // -90 degrees about x
    EXPECT_EQ(h->getRenderBuffer()->getSize(), 0u);
}

// Only the contacts of the earliest time are kept: an earlier one always starts over.
TEST_F(HorseshoeTest, PendingContactsKeepTheEarliestTimeOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, uint32_t>> added; // time, point
        std::vector<uint32_t> kept;
        float time;
    };
    // Times are compared exactly. In "even after three" the contact at 0.05 drops all three at 0.1
    // and stands alone. In the last case point 1 is already resting, so its earlier time is
    // ignored and point 2 stays with 0.1.
    const Case cases[] = {
        {"one", {{0.1f, 5}}, {5}, 0.1f},
        {"two at once", {{0.1f, 5}, {0.1f, 6}}, {5, 6}, 0.1f},
        {"three at once", {{0.1f, 5}, {0.1f, 6}, {0.1f, 7}}, {5, 6, 7}, 0.1f},
        {"a fourth at once is dropped",
         {{0.1f, 5}, {0.1f, 6}, {0.1f, 7}, {0.1f, 8}},
         {5, 6, 7},
         0.1f},
        {"a later one is ignored", {{0.1f, 5}, {0.2f, 6}}, {5}, 0.1f},
        {"an earlier one starts over", {{0.1f, 5}, {0.1f, 6}, {0.05f, 7}}, {7}, 0.05f},
        {"even after three", {{0.1f, 5}, {0.1f, 6}, {0.1f, 7}, {0.05f, 8}}, {8}, 0.05f},
        {"the same point earlier", {{0.1f, 5}, {0.05f, 5}}, {5}, 0.05f},
        {"the same point again at once", {{0.1f, 5}, {0.1f, 5}}, {5}, 0.1f},
        {"a resting point never", {{0.1f, 2}, {0.05f, 1}}, {2}, 0.1f},
    };
    const Shoe h = make();
    // One horseshoe serves all cases, and this resting contact has to outlast
    // resetPendingContacts() for the last case to hold. The other cases therefore avoid point 1.
    h->addRestingContact(1, Vector3f(0, 0, 1), 0, Vector3f(), Vector3f(), Vector3f());
    for (const Case& c : cases) {
        h->resetPendingContacts();
        for (const auto& [time, point] : c.added) {
            ContactEvent contact;
            contact.time = time;
            contact.point = point;
            h->addPendingContact(contact);
        }
        std::vector<uint32_t> kept;
        for (uint32_t i = 0; i < h->getPendingContactCount(); ++i) {
            kept.push_back(h->getPendingContact(i).point);
            EXPECT_EQ(h->getPendingContact(i).time, c.time) << c.what;
        }
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST_F(HorseshoeTest, TheForceStepPullsFreeHorseshoesDownAndStopsHeldOnes) {
    const Shoe h = make();
    h->setInFlight();
    h->setVelocity(Vector3f(1, 2, 3));
    h->setAngularVelocity(Vector3f(0, 4, 0));
    // A free horseshoe loses gravity times the step from its upward speed, about 3 - 0.98 = 2.02,
    // and its spin is left alone.
    h->applyForces(0.1f);
    expectNear(h->getVelocity(), Vector3f(1, 2, 3 - 0.1f * h->getGravity()), 1e-6f, "falling");
    EXPECT_EQ(h->getAngularVelocity(), Vector3f(0, 4, 0));
    h->applyForces(0.0f);
    expectNear(h->getVelocity(), Vector3f(1, 2, 3 - 0.1f * h->getGravity()), 1e-6f, "no time");

    // One resting point: held for more than 5 s of contact, it stops however it moves.
    h->addRestingContact(0, Vector3f(0, 0, 1), 0, Vector3f(), Vector3f(), Vector3f());
    int steps = 0;
    // The velocity is set anew before each step, so slowing down cannot be what stops the
    // horseshoe; only the time in contact can. The limit of 1000 keeps a failure from looping for
    // ever.
    while (h->isInFlight() && steps < 1000) {
        h->setVelocity(Vector3f(1, 0, 0));
        h->applyForces(1.0f / 60);
        ++steps;
    }
    // 5 s are 300 steps of 1/60 s, and it takes more than 5 s, hence 301. The tolerance allows for
    // rounding in the summed time.
    EXPECT_NEAR(steps, 301, 1);
    EXPECT_EQ(h->getVelocity(), Vector3f());

    // Three at once stop it in the first step.
    const Shoe held = make();
    held->setInFlight();
    held->setVelocity(Vector3f(0, 0, -1));
    for (uint32_t point : {0u, 1u, 2u})
        held->addRestingContact(point, Vector3f(0, 0, 1), 0, Vector3f(), Vector3f(), Vector3f());
    held->applyForces(1.0f / 60);
    EXPECT_FALSE(held->isInFlight());
    EXPECT_EQ(held->getVelocity(), Vector3f());
}

// Resting on two points, one force step leaves both at rest on the ground, however the
// horseshoe lies and moves.
TEST_F(HorseshoeTest, TwoRestingPointsAreHeldStill) {
    // Point 0 is the end of the left side. It is paired with the end of the right side (3), a
    // corner of the base (2), a point on the base (15 = 4 + 8 + 3) and one on the right side (22 =
    // 4 + 16 + 2).
    for (uint32_t second : {3u, 2u, 15u, 22u}) {
        const Shoe h = make();
        h->setInFlight();
        h->editTransform().editRotation() = TQuaternion::fromAxisAngle(20, Vector3f(1, 0.3f, 0));
        h->setVelocity(Vector3f(0.2f, -0.1f, -0.3f));
        h->setAngularVelocity(Vector3f(0.5f, 0.2f, 0.1f));
        h->addRestingContact(0, Vector3f(0, 0, 1), 0, Vector3f(), Vector3f(), Vector3f());
        h->addRestingContact(second, Vector3f(0, 0, 1), 0, Vector3f(), Vector3f(), Vector3f());
        h->applyForces(1.0f / 60);
        for (uint32_t point : {0u, second}) {
            Vector3f r = h->getSamplePoints()[point];
            // Sample points are given in the horseshoe's own frame, so the arm must be rotated
            // before the cross product. The point's velocity is then the body's velocity plus spin
            // x arm, and that sum has to vanish.
            h->getTransform().getRotation().rotate(r);
            Vector3f turn;
            turn.setCross(h->getAngularVelocity(), r);
            expectNear(h->getVelocity() + turn, Vector3f(), 1e-3f, "a resting point");
        }
    }
}

// Without a model the horseshoe draws its outline, shared by every horseshoe alive, as a
// strip of lines 6 wide in its colour; the width is given back afterwards.
TEST_F(HorseshoeTest, WithoutAModelTheOutlineIsDrawn) {
    Quor::Graphics::LineState& lines = *context->getLineState();
    // The second round starts after both horseshoes of the first are gone, so it also shows that
    // the shared outline can be built again.
    for (int round = 0; round < 2; ++round) {
        Shoe first = make(), second = make(0.5f);
        second->setColour(Vector3f(0, 0, 1));
        // A width other than the outline's 6 is set first, so that a width left unrestored would
        // show.
        lines.setWidth(2);
        // Cleared after both horseshoes are made, so only calls from drawing are counted.
        context->clearCalls();
        first->renderContents();
        second->renderContents();
        // One strip for each horseshoe. Its 4 vertices give three lines and leave the opening of
        // the U undrawn.
        EXPECT_EQ(context->count("drawVertices(LINE_STRIP,0,4)"), 2) << "round " << round;
        EXPECT_EQ(context->count("applyColor(0,0,1,1)"), 1) << "round " << round;
        EXPECT_EQ(lines.getWidth(), 2.0f);
        // The last one gone lets go of the outline; the next round makes it again.
    }
}
