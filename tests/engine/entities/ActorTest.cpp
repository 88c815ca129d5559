/*
 * Exercises actors in a running engine: timed moves with turn and hop, the changed flag and
 * previous placement, visibility and drawing order, the parent chain, conversions between local
 * and world space, and standing on terrain. Most tests hang actors under the application with
 * add() and trigger one pass by hand, then read placements or recorded calls back. A placement is
 * relative to the parent, so expected world values come from multiplying the chain from the
 * outermost parent inwards.
 */
#include "engine/entities/Actor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/geometry/HeightField.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/math/Constants.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QuorTest;
using Quor::Matrix34f;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::DefaultActorParent;

namespace {

TQuaternion aboutZ(float degrees) { return TQuaternion::fromAxisAngle(degrees, Quor::THE_Z_AXIS); }

Transform placement(const Vector3f& t, const TQuaternion& r, float scale = 1.0f) {
    Transform p;
    p.setTranslation(t);
    p.setRotation(r);
    p.setScale(scale);
    return p;
}

// A parent that gives every child the same frame of its own.
class FramingParent : public DefaultActorParent {
public:
    explicit FramingParent(const Transform& frame) : frame_(frame) {}
    // The frame comes between this parent's own placement and the child's, so a child's world
    // matrix is parent * frame * child. The index is ignored.
    void getChildTransform(uint32_t, Transform& out) const override { out = frame_; }

private:
    Transform frame_;
};

// Logs the hooks in the order they run, and reports bounds that a test can set to give the actor a
// bottom below its origin.
class Shown : public Actor {
public:
    void onShow() override { events.push_back("show"); }
    void onHide() override { events.push_back("hide"); }
    void renderContents() override { events.push_back("contents"); }
    void getBounds(Quor::TBoundingBox<3, float>& box) const override { box = bounds; }
    std::vector<std::string> events;
    Quor::TBoundingBox<3, float> bounds;
};

} // namespace

// 10 units along x in 2 s: 0.6 s of speeding up, 0.8 s at 8.333 units/s, 0.6 s of slowing
// down; a hop of 2.5 rises on a parabola over the path.
TEST_F(ActorTest, AMoveFollowsTheEasedProfileAndEndsAtItsTarget) {
    struct Case {
        float elapsed;
        float x;
        float hopZ;
    };
    // Distance grows with the cube of time while speeding up: the full 0.6 s cover 8.333 * 0.6 / 3
    // = 1.6667, and half that time covers an eighth, 0.2083. At 1.0 s it is 1.6667 + 0.4 * 8.333 =
    // 5, and 1.7 s mirrors 0.3 s: 10 - 0.2083. The hop height is 2.5 * (1 - 4 * d * d / 100), with
    // d the distance from the middle of the path, so 0.3 s gives d = 4.7917 and a height of about
    // 0.2.
    const Case cases[] = {
        {0.3f, 0.2083333f, 2.5f * (1.0f - 4.0f * 4.7916667f * 4.7916667f / 100.0f)},
        {0.6f, 1.6666667f, 2.5f * (1.0f - 4.0f * 3.3333333f * 3.3333333f / 100.0f)},
        {1.0f, 5.0f, 2.5f},
        {1.7f, 9.7916667f, 2.5f * (1.0f - 4.0f * 4.7916667f * 4.7916667f / 100.0f)},
    };
    for (bool hop : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "hop " << hop << " at " << c.elapsed);
            // A fresh actor for each case, moved in one update, so no case depends on the steps of
            // another.
            Actor actor;
            actor.moveTo(Vector3f(10, 0, 0), aboutZ(90), 2.0f);
            actor.setHop(hop);
            actor.setHopHeight(2.5f);
            EXPECT_FLOAT_EQ(actor.getDistance(), 10.0f);
            actor.updateMove(c.elapsed);
            EXPECT_TRUE(actor.isMoving());
            const Transform& t = actor.getTransform();
            EXPECT_NEAR(t.getTranslation()[0], c.x, 1e-4f);
            EXPECT_NEAR(t.getTranslation()[2], hop ? c.hopZ : 0.0f, 1e-4f);
            // The turn keeps pace with the path.
            expectSameRotation(t.getRotation(), aboutZ(90.0f * c.x / 10.0f));
        }
    }

    Actor actor;
    actor.editTransform().setTranslation(Vector3f(0, 0, 1));
    actor.moveTo(Vector3f(10, 0, 1), aboutZ(90), 2.0f);
    actor.setHop(true);
    actor.setHopHeight(2.5f);
    // Steps of 0.5 add up without rounding, so three of them reach 1.5 s and the fourth lands on 2
    // s exactly.
    for (int step = 0; step < 3; ++step)
        actor.updateMove(0.5f);
    EXPECT_TRUE(actor.isMoving());
    actor.updateMove(0.5f);
    EXPECT_FALSE(actor.isMoving());
    // Compared exactly: the end has to be the target as it was given, not an interpolated value
    // close to it. The same holds for the rotation.
    EXPECT_EQ(actor.getTransform().getTranslation(), Vector3f(10, 0, 1)); // no hop left at the end
    EXPECT_EQ(actor.getTransform().getRotation(), aboutZ(90));
    EXPECT_FALSE(actor.getHop());
    EXPECT_EQ(actor.getHopHeight(), 0.0f);
    actor.updateMove(0.5f); // nothing runs any more
    EXPECT_EQ(actor.getTransform().getTranslation(), Vector3f(10, 0, 1));
}

TEST_F(ActorTest, AMoveWithoutDistanceOnlyTurnsForItsWholeDuration) {
    Actor actor;
    actor.editTransform().setTranslation(Vector3f(3, 4, 5));
    actor.moveTo(Vector3f(3, 4, 5), aboutZ(60), 2.0f);
    actor.setHop(true);
    actor.setHopHeight(7.0f);
    // A path of length zero reports a distance of 1 instead of 0. The eased profile is symmetric,
    // so half the time still gives half the turn, 30 of 60 degrees.
    EXPECT_EQ(actor.getDistance(), 1.0f);
    actor.updateMove(1.0f);
    EXPECT_TRUE(actor.isMoving());
    EXPECT_EQ(actor.getTransform().getTranslation(), Vector3f(3, 4, 5)); // no hop either
    expectSameRotation(actor.getTransform().getRotation(), aboutZ(30));
    actor.updateMove(1.0f);
    EXPECT_FALSE(actor.isMoving());
    EXPECT_EQ(actor.getTransform().getRotation(), aboutZ(60));
}

TEST_F(ActorTest, TheFirstPassKeepsThePlacementOfThatMomentAndClearsTheChangedFlag) {
    Actor* actor = add(new Actor);
    actor->editTransform().setTranslation(Vector3f(1, 0, 0));
    EXPECT_TRUE(actor->isDirty());
    app->callPreUpdate();
    EXPECT_FALSE(actor->isDirty());
    EXPECT_EQ(actor->getPreviousTransform().getTranslation(), Vector3f(1, 0, 0));

    // Every way of writing the placement marks it again; the previous one stays.
    const std::vector<std::function<void()>> writes = {
        [&] { actor->editTransform(); },
        [&] { actor->setTransform(Transform(Vector3f(2, 0, 0))); },
        [&] {
            actor->moveTo(Vector3f(5, 0, 0), TQuaternion(), 1.0f);
            actor->updateMove(0.25f);
        },
    };
    for (const auto& write : writes) {
        // Clears the flag left by the write before; otherwise every later write would find the
        // actor marked already. It also makes the current placement the previous one, which the
        // write must then leave alone. The bare editTransform() counts as a write although nothing
        // is changed through it.
        app->callPreUpdate();
        const Vector3f before = actor->getTransform().getTranslation();
        write();
        EXPECT_TRUE(actor->isDirty());
        EXPECT_EQ(actor->getPreviousTransform().getTranslation(), before);
    }
}

TEST_F(ActorTest, OnlyAVisibleActorDrawsAndShowingCallsItsHooksOnChange) {
    Shown* actor = add(new Shown);
    actor->editTransform().setTranslation(Vector3f(1, 2, 3));
    actor->render();
    EXPECT_EQ(context->calls,
              (Log{"push VIEW t(1,2,3) r(1,0,0,0)", "pop VIEW t(1,2,3) r(1,0,0,0)"}));
    EXPECT_EQ(actor->events, (std::vector<std::string>{"contents"}));

    // An actor starts out visible, so this call changes nothing and fires no hook. Of the two
    // calls that follow only the first is a change, which leaves one hide and, further down, one
    // show.
    actor->setVisible(true);
    actor->setVisible(false);
    actor->setVisible(false);
    context->clearCalls();
    actor->render();
    // A hidden actor must not even push its matrix.
    EXPECT_TRUE(context->calls.empty());
    actor->setVisible(true);
    EXPECT_EQ(actor->events, (std::vector<std::string>{"contents", "hide", "show"}));
}

TEST_F(ActorTest, AParentDrawsItsChildrenInIndexOrderInsideItsOwnPlacement) {
    DefaultActorParent* group = add(new DefaultActorParent);
    group->editTransform().setTranslation(Vector3f(0, 0, 1));
    Actor* a = add(new Actor, group);
    Actor* b = add(new Actor, group);
    a->editTransform().setTranslation(Vector3f(1, 0, 0));
    b->editTransform().setTranslation(Vector3f(2, 0, 0));
    b->setVisible(false);
    add(new Quor::Entities::Entity, group); // not an actor: nothing to draw
    group->render();
    // The pair of a lies between the push and the pop of the group, so a is drawn relative to the
    // group and the matrix is restored afterwards. The hidden b leaves no trace.
    EXPECT_EQ(context->calls,
              (Log{"push VIEW t(0,0,1) r(1,0,0,0)", "push VIEW t(1,0,0) r(1,0,0,0)",
                   "pop VIEW t(1,0,0) r(1,0,0,0)", "pop VIEW t(0,0,1) r(1,0,0,0)"}));
}

TEST_F(ActorTest, GrandparentsAreFoundAsFarAsTheChainGoes) {
    Actor* loose = add(new Actor);
    EXPECT_EQ(loose->getParent(), nullptr); // the application is no actor parent
    EXPECT_EQ(loose->getGrandparent(), nullptr);
    DefaultActorParent* top = add(new DefaultActorParent);
    DefaultActorParent* middle = add(new DefaultActorParent, top);
    DefaultActorParent* low = add(new DefaultActorParent, middle);
    Actor* leaf = add(new Actor, low);
    EXPECT_EQ(leaf->getParent(), low);
    EXPECT_EQ(leaf->getGrandparent(), middle);
    EXPECT_EQ(leaf->getGreatGrandparent(), top);
    // Above low come middle and top, and then the application, which does not count, so the third
    // step up finds nothing.
    EXPECT_EQ(low->getGreatGrandparent(), nullptr);
    // Adding an actor that already has a parent moves it to the new one.
    add(leaf); // back under the application
    EXPECT_EQ(leaf->getParent(), nullptr);
}

// The world matrix, its inverse, the point and the rotation conversions all describe one
// chain, also where a parent gives its child a frame of its own.
TEST_F(ActorTest, WorldMatricesAndConversionsAgree) {
    // The first frame is the plain case without any extra placement. The second shifts, turns and
    // halves, so together with the root's scale of 2 the leaf ends up at 2 * 0.5 = 1, against 2 in
    // the first round.
    const Transform frames[] = {
        Transform(),
        placement(Vector3f(0, 5, 0), TQuaternion::fromAxisAngle(40, Vector3f(1, 1, 0)), 0.5f),
    };
    for (const Transform& frame : frames) {
        SCOPED_TRACE(describe(frame));
        DefaultActorParent* root = add(new DefaultActorParent);
        root->setTransform(placement(Vector3f(1, 2, 3), aboutZ(90), 2.0f));
        FramingParent* middle = add(new FramingParent(frame), root);
        middle->setTransform(
            placement(Vector3f(-4, 0, 1), TQuaternion::fromAxisAngle(30, Quor::THE_X_AXIS)));
        Actor* leaf = add(new Actor, middle);
        leaf->setTransform(
            placement(Vector3f(0, 1, 0), TQuaternion::fromAxisAngle(-70, Vector3f(0, 1, 1))));

        // The chain written out by hand: root, middle, the frame, leaf.
        Matrix34f expected, step;
        // Outermost first, as turns and shifts do not commute. Each concatenate() reads the chain
        // so far and writes the longer one into the same matrix, so it must cope with input and
        // output being one object.
        root->getTransform().toMatrix(expected);
        middle->getTransform().concatenate(expected, expected);
        frame.concatenate(expected, expected);
        leaf->getTransform().concatenate(expected, expected);

        Matrix34f world, inverse, product;
        leaf->computeWorldMatrix(world);
        leaf->computeInverseWorldMatrix(inverse);
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(world.m[i], expected.m[i], 1e-4f) << i;
        // With a scale of 2 in the first round, an inverse that undid only the turn and the shift
        // would not give the identity here.
        product.setProduct(world, inverse);
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(product.m[i], Matrix34f::identity().m[i], 1e-4f) << i;

        for (const Vector3f& local : {Vector3f(0, 0, 0), Vector3f(1, -2, 0.5f)}) {
            Vector3f p = local, fromMatrix;
            // Points are converted in place, so p goes to world space here and comes back to its
            // start below.
            leaf->localToWorldPoint(p);
            world.transformPoint(fromMatrix, local);
            expectNear(p, fromMatrix);
            leaf->worldToLocalPoint(p);
            expectNear(p, local);
        }

        Transform worldPlacement;
        leaf->getWorldTransform(worldPlacement);
        TQuaternion q;
        // q starts as no rotation, so turning it into world space gives the leaf's own world
        // rotation, and the way back has to end at no rotation again.
        leaf->localToWorldRotation(q);
        expectSameRotation(q, worldPlacement.getRotation());
        leaf->worldToLocalRotation(q);
        expectSameRotation(q, TQuaternion());
        root->destroy();
    }
}

namespace {

// A ramp over 8 x 8 units: z = (x + 4) / 2 everywhere on it.
Quor::Std::Ref<Quor::Geometry::HeightField> ramp() {
    using Quor::Image::SoftwareSurface;
    // Nine samples over 8 units lie 1 unit apart. Column c is at x = c - 4 and holds c, which the
    // vertical scale of 0.5 turns into a height of c / 2, the same as (x + 4) / 2.
    Quor::Std::Ref<SoftwareSurface> image(new SoftwareSurface(9, 9, Quor::Image::FORMAT_GREY32F));
    // One float per pixel; the index r * 9 + c relies on rows that follow each other without
    // padding.
    float* data = reinterpret_cast<float*>(image->getData());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            data[r * 9 + c] = static_cast<float>(c);
    return Quor::Std::Ref<Quor::Geometry::HeightField>(
        new Quor::Geometry::HeightField(image.get(), Vector3f(8, 8, 0.5f)));
}

} // namespace

TEST_F(ActorTest, AnActorFollowingTheTerrainStandsOnIt) {
    auto field = ramp();
    DefaultActorParent* group = add(new DefaultActorParent);
    // A quarter turn about z takes a child's local (x, y) to world (0.5 - y, x): (1, 2) stands at
    // (-1.5, 1), where the ramp is 1.25 high, (-3, 0) at (0.5, -3), where it is 2.25, and (0, -9)
    // at (9.5, 0).
    group->setTransform(placement(Vector3f(0.5f, 0, 10), aboutZ(90)));
    Shown* standing = add(new Shown, group);
    standing->bounds = Quor::TBoundingBox<3, float>(Vector3f(-1, -1, -0.5f), Vector3f(1, 1, 2));
    standing->editTransform().setTranslation(Vector3f(1, 2, 99));
    Actor* plain = add(new Actor, group);
    plain->editTransform().setTranslation(Vector3f(-3, 0, 0)); // world (0.5, -3)
    Actor* stays = add(new Actor, group);
    stays->setFollowsTerrain(false);
    Actor* offField = add(new Actor, group);
    offField->editTransform().setTranslation(Vector3f(0, -9, 5)); // world x 9.5: off the ramp

    // Clears the flags set while placing the actors, so that isDirty() below tells only what the
    // terrain pass has changed.
    app->callPreUpdate();
    Matrix34f top;
    // Nothing above the group has a placement, so its parent's world matrix is the identity.
    top.setIdentity();
    group->setChildrenFollowTerrain(false);
    group->callFollowTerrain(*field, top);
    // The group is at world x 0.5, and (0.5 + 4) / 2 = 2.25 replaces its old height of 10.
    expectNear(group->getTransform().getTranslation(), Vector3f(0.5f, 0, 2.25f)); // itself only
    EXPECT_EQ(standing->getTransform().getTranslation(), Vector3f(1, 2, 99));

    group->setChildrenFollowTerrain(true);
    group->callFollowTerrain(*field, top);
    // Its bottom on the surface: the origin 0.5 above it.
    Vector3f origin = Quor::THE_ZERO_VECTOR;
    // Read back in world space, as the child's local z has to make up for the height of the group:
    // 1.75 - 2.25 = -0.5.
    standing->localToWorldPoint(origin);
    expectNear(origin, Vector3f(-1.5f, 1, 1.25f + 0.5f));
    origin = Quor::THE_ZERO_VECTOR;
    plain->localToWorldPoint(origin);
    expectNear(origin, Vector3f(0.5f, -3, 2.25f));
    EXPECT_TRUE(plain->isDirty());
    // An actor that opts out keeps its local placement, so it still rides up and down with its
    // parent.
    EXPECT_EQ(stays->getTransform().getTranslation(), Quor::THE_ZERO_VECTOR);
    EXPECT_FALSE(stays->isDirty());
    // Where there is no terrain the old height of 5 stays, and the actor is not marked as changed.
    EXPECT_EQ(offField->getTransform().getTranslation(), Vector3f(0, -9, 5));
    EXPECT_FALSE(offField->isDirty());
}
