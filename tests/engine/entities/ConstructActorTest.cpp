/*
 * Checks an actor that carries a construct, a tree of placed nodes, and has other actors attached
 * to those nodes. Attached actors become the carrier's children: attach() takes them from their
 * former parent, their placements pass through the node, and they end with the carrier. The tests
 * follow this through drawing, bounds, conversions between local and world space, and the upkeep
 * of the child list when actors leave, are destroyed or are deleted. figure() supplies the
 * two-node construct for the drawing and placement tests; the others attach without any construct.
 */
#include "engine/entities/ConstructActor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/entities/Light.h"
#include "engine/entities/Scene.h"
#include "engine/geometry/Construct.h"
#include "engine/geometry/ModelImpl.h"
#include "engine/math/Constants.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

using namespace QuorTest;
using Quor::Matrix34f;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::ConstructActor;
using Quor::Entities::EntityHandle;
using Quor::Geometry::Construct;
using Quor::Std::Ref;

namespace {

// A unit cube around its placement that logs its drawing.
class Cube : public Quor::Geometry::ModelImpl {
public:
    void draw() override { engineLog().push_back("draw cube"); }
    // Only the four corners with equal x and y are included. They reach both extremes of each axis
    // as long as the placement just moves the cube, as the body's does.
    void getBounds(const Transform& placement, Quor::TBoundingBox<3, float>& box) const override {
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                Vector3f corner(x, x, z);
                placement.transformPoint(corner);
                box.include(corner);
            }
    }
};

// A body at (0, 0, 1) with a hand one unit along its x, turned 90 degrees about z.
Ref<Construct> figure() {
    Ref<Construct> construct(new Construct);
    // Nodes are numbered in the order they are added, body 0 and hand 1; the tests attach to the
    // hand by the literal 1.
    const uint32_t body = construct->addNode("body");
    const uint32_t hand = construct->addNode("hand");
    construct->setParent(hand, body);
    construct->getRestTransform(body).setTranslation(Vector3f(0, 0, 1));
    // Rest transforms are relative to the parent node, so the hand ends up at (1, 0, 1) in the
    // construct.
    construct->getRestTransform(hand).setTranslation(Vector3f(1, 0, 0));
    construct->getRestTransform(hand).setRotation(TQuaternion::fromAxisAngle(90, Quor::THE_Z_AXIS));
    Ref<Quor::Geometry::Model> cube(new Cube);
    construct->addNodeModel(Construct::NodeModel(body, cube));
    return construct;
}

} // namespace

TEST_F(ActorTest, AConstructActorDrawsItsConstructAndWhatHangsOnItsNodes) {
    auto* carrier = add(new ConstructActor);
    // The box starts out valid, so the check below shows that getBounds() resets it instead of
    // adding to what it holds.
    Quor::TBoundingBox<3, float> box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    carrier->getBounds(box);
    EXPECT_FALSE(box.isValid());
    carrier->render(); // nothing to draw but its own placement
    EXPECT_EQ(context->calls.size(), 2u);

    Ref<Construct> construct = figure();
    carrier->setConstruct(construct.get());
    // One reference is the local Ref, the other the carrier's.
    EXPECT_EQ(construct->getRefCount(), 2u);
    Actor* held = add(new Actor);
    Actor* loose = add(new Actor);
    // attach() returns the child's index in the carrier, or -1 when the id names no entity. An
    // actor attached to NO_NODE still becomes a child and gets an index.
    EXPECT_EQ(carrier->attach(held->getId(), 1), 0);
    EXPECT_EQ(carrier->attach(loose->getId(), ConstructActor::NO_NODE), 1);
    EXPECT_EQ(carrier->attach(Quor::Entities::INVALID_ENTITY_ID, 0), -1);
    EXPECT_EQ(app->getChildCount(), 1); // both left the application for the carrier
    held->editTransform().setTranslation(Vector3f(0, 2, 0));

    context->clearCalls();
    engineLog().clear();
    carrier->render();
    // Placements nest as carrier, body, hand, held actor, and are popped in reverse. Each is
    // logged relative to the one around it, so the hand shows (1,0,0) and not its place in the
    // construct. Its quarter turn about z gives 0.707107, the cosine and sine of 45 degrees.
    const std::string none = " VIEW t(0,0,0) r(1,0,0,0)";
    EXPECT_EQ(context->calls,
              (Log{"push" + none, "push VIEW t(0,0,1) r(1,0,0,0)", "push" + none, "pop" + none,
                   "push VIEW t(1,0,0) r(0.707107,0,0,0.707107)", "push VIEW t(0,2,0) r(1,0,0,0)",
                   "pop VIEW t(0,2,0) r(1,0,0,0)", "pop VIEW t(1,0,0) r(0.707107,0,0,0.707107)",
                   "pop VIEW t(0,0,1) r(1,0,0,0)", "pop" + none}));
    EXPECT_EQ(engineLog(), (Log{"draw cube"}));

    // The cube reaches half a unit each way from the body at (0, 0, 1), so z runs from 0.5 to 1.5.
    carrier->getBounds(box);
    ASSERT_TRUE(box.isValid());
    expectNear(box.min, Vector3f(-0.5f, -0.5f, 0.5f));
    expectNear(box.max, Vector3f(0.5f, 0.5f, 1.5f));

    // This construct has just node 0, so the held actor's node 1 no longer exists. The carrier
    // must forget the node but keep the actor, whose frame falls back to the identity; a kept
    // index would point past the new nodes.
    Ref<Construct> smaller(new Construct);
    smaller->addNode("only");
    carrier->setConstruct(smaller.get());
    EXPECT_EQ(construct->getRefCount(), 1u);
    EXPECT_EQ(carrier->getAttachmentNode(held->getId()), ConstructActor::NO_NODE);
    Transform frame;
    carrier->getChildTransform(held->getId(), frame);
    EXPECT_TRUE(frame.isIdentity());
    // Null is accepted and gives up the carrier's reference, leaving the local one.
    carrier->setConstruct(nullptr);
    EXPECT_EQ(smaller->getRefCount(), 1u);
    EXPECT_EQ(carrier->getConstruct(), nullptr);
}

// A carried actor's world matrix, its points and its rotations all pass through its node.
TEST_F(ActorTest, ACarriedActorsPlacementsAgreeThroughItsNode) {
    auto* group = add(new Quor::Entities::DefaultActorParent);
    group->editTransform().setTranslation(Vector3f(5, 0, 0));
    auto* carrier = add(new ConstructActor, group);
    carrier->editTransform().setRotation(TQuaternion::fromAxisAngle(180, Quor::THE_X_AXIS));
    Ref<Construct> construct = figure();
    carrier->setConstruct(construct.get());
    Actor* held = add(new Actor);
    carrier->attach(held->getId(), 1);
    // This is in the hand's frame, not the carrier's or the world's.
    held->editTransform().setTranslation(Vector3f(0, 2, 0));

    // The hand sits at (1, 0, 1) turned 90 degrees: (0, 2, 0) of the held actor is (-1, 0, 1)
    // in the carrier, (-1, 0, -1) once the carrier is turned over, and (4, 0, -1) in the world.
    Vector3f p = Quor::THE_ZERO_VECTOR;
    held->localToWorldPoint(p);
    expectNear(p, Vector3f(4, 0, -1));
    Matrix34f world;
    held->computeWorldMatrix(world);
    // The last three of the matrix's twelve numbers are its translation, which is where the
    // actor's origin lands, so they must equal the converted point.
    expectNear(Vector3f(world.m[9], world.m[10], world.m[11]), p);
    // Going back must undo the group, the carrier and the node together and return the origin it
    // started from.
    held->worldToLocalPoint(p);
    expectNear(p, Quor::THE_ZERO_VECTOR);
    Transform placement;
    held->getWorldTransform(placement);
    TQuaternion q;
    held->localToWorldRotation(q);
    expectSameRotation(q, placement.getRotation());
    // The carrier's half turn stands on the left because the outer rotation is applied last; the
    // group, the body and the held actor add no rotation.
    expectSameRotation(q, TQuaternion::fromAxisAngle(180, Quor::THE_X_AXIS) *
                              TQuaternion::fromAxisAngle(90, Quor::THE_Z_AXIS));
}

TEST_F(ActorTest, AttachedActorsLeaveTheirCarrierAndEndWithIt) {
    auto* carrier = add(new ConstructActor);
    Actor* a = add(new Actor);
    Actor* b = add(new Actor);
    Actor* c = add(new Actor);
    // The carrier has no construct, yet attach() still takes the actors as children.
    for (Actor* actor : {a, b, c})
        carrier->attach(actor->getId(), 0);
    const EntityHandle<Actor> keptB(b), keptC(c);

    a->destroy(); // takes itself off; the last attachment takes its place
    ASSERT_EQ(carrier->getChildCount(), 2);
    EXPECT_EQ(carrier->getChild(0).get(), c);
    // The list goes from a, b, c to c, b, so the moved child must also be told its new index.
    EXPECT_EQ(c->getIndexInParent(), 0);

    add(b); // moved back under the application
    EXPECT_EQ(carrier->getChildCount(), 1);
    // An actor directly under the application gets null from getParent(), although the application
    // lists it.
    EXPECT_EQ(b->getParent(), nullptr);
    // Attached again so that both b and c are there to end with the carrier.
    carrier->attach(b->getId(), 0);

    carrier->destroy();
    EXPECT_EQ(keptB.get(), nullptr);
    EXPECT_EQ(keptC.get(), nullptr);
}

TEST_F(ActorTest, PurgingDropsTheAttachmentsOfActorsThatHaveGone) {
    auto* carrier = add(new ConstructActor);
    Actor* ids[4];
    for (Actor*& actor : ids) {
        actor = add(new Actor);
        carrier->attach(actor->getId(), 0);
    }
    // Gone without telling the carrier: deleted outright.
    delete ids[0];
    delete ids[2];
    // Each gap is filled by the last attachment, so 0, 1, 2, 3 becomes 3, 1. The moved actor's own
    // index has to follow, as the last check shows.
    carrier->purgeAttachments();
    ASSERT_EQ(carrier->getChildCount(), 2);
    EXPECT_EQ(carrier->getChild(0).get(), ids[3]);
    EXPECT_EQ(carrier->getChild(1).get(), ids[1]);
    EXPECT_EQ(ids[3]->getIndexInParent(), 0);
}

// A light carried on a node leaves its scene's list when its carrier ends, so the scene never
// switches on a light that has gone.
TEST_F(ActorTest, ALightCarriedByAnEndingConstructActorLeavesItsScene) {
    auto* scene = add(new Quor::Entities::Scene);
    auto* carrier = add(new ConstructActor, scene);
    auto* lamp = add(new Quor::Entities::Light);
    carrier->attach(lamp->getId(), 0);
    // The lamp hangs on the carrier, not directly on the scene, and is still listed by the scene
    // above.
    ASSERT_EQ(scene->getLights().size(), 1u);

    carrier->destroy();
    EXPECT_TRUE(scene->getLights().empty());
    context->clearCalls();
    // No addLight is logged, and the count passed to removeLights is 0.
    scene->render();
    EXPECT_EQ(context->calls, (Log{"push VIEW t(0,0,0) r(1,0,0,0)", "pop VIEW t(0,0,0) r(1,0,0,0)",
                                   "removeLights(0)"}));
}
