/*
 * Checks a tree of nodes kept by index: how links change, which parents are refused, how insertion
 * renumbers, how rest transforms become relative, and how bounds and drawing follow a pose. Most
 * nodes get one-letter names, so that a list of siblings can be compared as one short string. The
 * drawing tests gather transform calls, model names and callback node numbers in a single log and
 * compare that sequence, which shows nesting as well as order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "engine/geometry/Construct.h"
#include "engine/geometry/ConstructAnimation.h"
#include "engine/geometry/ModelImpl.h"
#include "tests/engine/geometry/GeometryFixture.h"
#include "tests/engine/geometry/MeshFixtures.h"

using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Geometry::Construct;
using Box = Quor::TBoundingBox<3, float>;

namespace {

constexpr uint32_t NONE = Construct::NO_NODE;

using ConstructRef = Quor::Std::Ref<Construct>;

// The children of a node in list order, as names.
std::string children(const Construct& c, uint32_t node) {
    std::string out;
    for (uint32_t at = c.getNode(node).firstChild; at != NONE; at = c.getNode(at).nextSibling)
        out += c.getNode(at).name;
    return out;
}

// A node's index is the place of its letter: "pqab" gives p = 0, q = 1, a = 2 and b = 3. No parent
// is set here; each test links the nodes itself.
ConstructRef makeConstruct(const std::string& names) {
    ConstructRef c(new Construct());
    for (char name : names)
        c->addNode(std::string(1, name));
    return c;
}

std::string thrown(const std::function<void()>& f) {
    // An empty answer means that nothing was thrown. Only text thrown as a string literal and the
    // standard range error are turned into answers; an exception of another type passes through
    // and fails the test.
    try {
        f();
    } catch (const char* text) {
        return text;
    } catch (const std::out_of_range&) {
        return "out of range";
    }
    return "";
}

Transform placed(const Vector3f& translation, float degreesAboutZ) {
    Transform t;
    t.setTranslation(translation);
    t.setRotation(TQuaternion::fromAxisAngle(degreesAboutZ, Vector3f(0, 0, 1)));
    return t;
}

void expectNear(const Transform& a, const Transform& b) {
    // Compared as 3 x 4 matrices, since different parts can stand for one placement: a quaternion
    // and its negative give the same rotation.
    Quor::Matrix34f ma, mb;
    a.toMatrix(ma);
    b.toMatrix(mb);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(ma.m[i], mb.m[i], 1e-5f) << "element " << i;
}

// A model that writes its name into the render context's log when drawn.
class NamedModel : public Quor::Geometry::ModelImpl {
public:
    explicit NamedModel(std::string modelName) : name(std::move(modelName)) {}
    void render() override {
        // The cast is unchecked, so this model may be drawn only while the engine's context is a
        // recording one, as in the ConstructRendering fixture.
        static_cast<QuorTest::RecordingRenderContext&>(renderContext()).record("model " + name);
    }
    void getBounds(const Transform& transform, Box& box) const override {
        Vector3f p(1, 0, 0);
        transform.transformPoint(p);
        box.include(p);
    }
    std::string name;
};

Quor::Std::Ref<Quor::Geometry::Model> named(const std::string& name) {
    return Quor::Std::Ref<Quor::Geometry::Model>(new NamedModel(name));
}

class Callback : public Construct::RenderNodeCallback {
public:
    explicit Callback(QuorTest::RecordingRenderContext& context) : log(context) {}
    void renderNode(uint32_t node) override { log.record("node " + std::to_string(node)); }
    QuorTest::RecordingRenderContext& log;
};

} // namespace

TEST(Construct, ChildrenListTheLatestFirstAndMoveBetweenParents) {
    ConstructRef c = makeConstruct("pqab");
    c->setParent(2, 0);
    c->setParent(3, 0);
    EXPECT_EQ(children(*c, 0), "ba");
    c->setParent(3, 0);
    EXPECT_EQ(children(*c, 0), "ba") << "the same parent again changes nothing";
    c->setParent(3, 1);
    EXPECT_EQ(children(*c, 0), "a");
    EXPECT_EQ(children(*c, 1), "b");
    c->setParent(2, 1);
    EXPECT_EQ(children(*c, 1), "ab");
    EXPECT_EQ(children(*c, 0), "");
    c->setParent(2, NONE);
    EXPECT_EQ(children(*c, 1), "b");
    EXPECT_EQ(c->getNode(2).parent, NONE);
    // Node 2 stood in front of node 3 until now. A sibling link left on it would still lead into
    // the children of node 1.
    EXPECT_EQ(c->getNode(2).nextSibling, NONE);
}

TEST(Construct, ParentsThatWouldCloseACycleOrNameNoNodeAreRefused) {
    ConstructRef c = makeConstruct("abcd");
    c->setParent(1, 0);
    c->setParent(2, 1);
    // With the chain 0 - 1 - 2, the first four rows would make a node its own ancestor: itself,
    // its child, its grandchild, and 1 under 2. Index 4 is one past the last node, tried as parent
    // and as child.
    struct Case {
        uint32_t child, parent;
        const char* error;
    } cases[] = {{0, 0, "Bad node parent"}, {0, 1, "Bad node parent"}, {0, 2, "Bad node parent"},
                 {1, 2, "Bad node parent"}, {3, 4, "out of range"},    {4, 0, "out of range"}};
    for (const Case& k : cases) {
        EXPECT_EQ(thrown([&] { c->setParent(k.child, k.parent); }), k.error)
            << k.child << " under " << k.parent;
        // Read again after each refusal: a node taken off its old list before the check failed
        // would be missing here.
        EXPECT_EQ(children(*c, 0), "b");
        EXPECT_EQ(children(*c, 1), "c");
        EXPECT_EQ(c->getNode(0).parent, NONE);
    }
    c->setParent(3, 2);
    EXPECT_EQ(children(*c, 2), "d") << "a deeper node is a fine parent for another branch";
}

TEST(Construct, FindNodeGivesTheFirstOfANameAndInsertKeepsTheLinks) {
    ConstructRef c = makeConstruct("xyxz");
    EXPECT_EQ(c->findNode("x"), 0u);
    EXPECT_EQ(c->findNode("z"), 3u);
    EXPECT_EQ(c->findNode("w"), NONE);

    c->setParent(3, 2);
    c->addNodeModel(Construct::NodeModel(3, named("m")));
    c->getRestTransform(3).setTranslation(Vector3f(1, 0, 0));
    // Moves the old nodes 1, 2 and 3 up to 2, 3 and 4. Stored indices have to follow: z, linked
    // under 2 before, is now node 4 under 3, its model names node 4, and its rest transform has
    // moved along.
    EXPECT_EQ(c->insertNode(1, "d"), 1u);
    ASSERT_EQ(c->getNodeCount(), 5u);
    EXPECT_EQ(c->getNode(1).name, "d");
    EXPECT_TRUE(c->getRestTransform(1).isIdentity());
    EXPECT_EQ(children(*c, 3), "z") << "the links follow the nodes they named";
    EXPECT_EQ(c->getNode(4).parent, 3u);
    EXPECT_EQ(c->getNodeModels()[0].node, 4u);
    EXPECT_TRUE(c->getRestTransform(4).hasTranslation());
    // The index may equal the node count, which appends. That makes six nodes, so 7 lies beyond
    // the end.
    EXPECT_EQ(c->insertNode(5, "e"), 5u);
    EXPECT_THROW(c->insertNode(7, "f"), std::out_of_range);
    EXPECT_THROW(c->getNode(6), std::out_of_range);
}

TEST(Construct, RestTransformsBecomeRelativeToTheirParents) {
    ConstructRef c = makeConstruct("rcgs");
    c->setParent(1, 0);
    c->setParent(2, 1);
    c->setParent(3, 0);
    const Transform root = placed(Vector3f(1, 2, 3), 90);
    const Transform child = placed(Vector3f(1, 5, 3), 90);
    const Transform grandchild = placed(Vector3f(0, 0, 1), 30);
    // All four are given in construct space. Node 2 is the telling one: it comes out wrong if it
    // is taken relative to node 1's already converted transform. With a quarter turn taking x to
    // y, node 1 becomes a shift of (3, 0, 0) without rotation, since it lies (0, 3, 0) from the
    // root.
    c->getRestTransform(0) = root;
    c->getRestTransform(1) = child;
    c->getRestTransform(2) = grandchild;
    c->getRestTransform(3) = root;
    c->makeRestTransformsRelative();

    expectNear(c->getRestTransform(0), root);
    expectNear(c->getRestTransform(3), Transform());
    // Placing the pose again gives back what was given in construct space.
    Construct::Pose pose = c->createPose();
    ASSERT_EQ(pose.size(), 4u);
    EXPECT_EQ(c->animate(pose, Construct::REST_POSE, 12.5f), 0.0f);
    for (uint32_t n = 0; n < 4; ++n)
        expectNear(pose[n], c->getRestTransform(n));
    Transform world;
    c->getWorldTransform(pose, 2, world);
    expectNear(world, grandchild);
    c->getWorldTransform(pose, 1, world);
    expectNear(world, child);
    c->getWorldTransform(pose, 0, world);
    expectNear(world, root);
}

TEST(Construct, BoundsPlaceEveryModelWhereItsNodeSits) {
    ConstructRef c = makeConstruct("pc");
    Box box(Vector3f(-1, -1, -1), Vector3f(0, 0, 0));
    const Box before = box;
    c->getBounds(c->createPose(), box);
    EXPECT_EQ(box, before) << "no node models, no change";

    c->setParent(1, 0);
    c->addNodeModel(Construct::NodeModel(1, named("child")));
    Construct::Pose pose = c->createPose();
    pose[0].setTranslation(Vector3f(0, 0, 10));
    pose[1].setTranslation(Vector3f(0, 5, 0));
    c->getBounds(pose, box);
    // The model's point (1, 0, 0) is shifted by its node's (0, 5, 0) and the parent's (0, 0, 10).
    // The old minimum stays, because the box is extended, not started afresh.
    EXPECT_EQ(box.max, Vector3f(1, 5, 10));
    EXPECT_EQ(box.min, Vector3f(-1, -1, -1));
}

class ConstructRendering : public QuorTest::GeometryTest {};

TEST_F(ConstructRendering, DrawsRootsInOrderAndChildrenInsideTheirParents) {
    ConstructRef c = makeConstruct("pabr");
    c->setParent(1, 0);
    c->setParent(2, 0);
    // Added before the models of node 0, yet drawn after them: models come out with their node,
    // and only those of one node keep the order of adding.
    c->addNodeModel(Construct::NodeModel(1, named("a")));
    c->addNodeModel(Construct::NodeModel(0, named("p1")));
    c->addNodeModel(Construct::NodeModel(0, named("p2")));
    Callback callback(*context);
    c->render(c->createPose(), &callback);
    // The order at a node is push, its models, the callback, its children, pop. Node 2 comes
    // before node 1 because the child linked last stands first, while the roots 0 and 3 go by
    // rising index.
    const QuorTest::Calls expected = {"pushTransform(VIEW)",
                                      "model p1",
                                      "model p2",
                                      "node 0",
                                      "pushTransform(VIEW)",
                                      "node 2",
                                      "popTransform(VIEW)",
                                      "pushTransform(VIEW)",
                                      "model a",
                                      "node 1",
                                      "popTransform(VIEW)",
                                      "popTransform(VIEW)",
                                      "pushTransform(VIEW)",
                                      "node 3",
                                      "popTransform(VIEW)"};
    EXPECT_EQ(callsOf({"pushTransform", "popTransform", "model", "node"}), expected);
}

TEST_F(ConstructRendering, AChainDeeperThanAnyStackIsWalkedWithoutRecursion) {
    const uint32_t depth = 5000;
    ConstructRef c(new Construct());
    for (uint32_t i = 0; i < depth; ++i) {
        c->addNode("n");
        // Node i lies at x = i + 1 in construct space, so once made relative each is one unit from
        // its parent, and the 5000 shifts along the chain add up to 5000 again.
        c->getRestTransform(i).setTranslation(Vector3f(float(i + 1), 0, 0));
        if (i > 0)
            c->setParent(i, i - 1);
    }
    c->makeRestTransformsRelative();
    Construct::Pose pose = c->createPose();
    c->animate(pose, Construct::REST_POSE, 0);
    Transform world;
    c->getWorldTransform(pose, depth - 1, world);
    EXPECT_NEAR(world.getTranslation()[0], float(depth), 1e-2f);
    context->clearCalls();
    c->render(pose, nullptr);
    EXPECT_EQ(context->count("pushTransform"), int(depth));
    EXPECT_EQ(context->count("popTransform"), int(depth));
}

namespace {

// At its node, the first time, draws the construct again from its first root; the model
// that throws does so on its first draw only.
class Redraw : public Construct::RenderNodeCallback {
public:
    Redraw(QuorTest::RecordingRenderContext& context, const Construct& c, uint32_t at)
        : log(context), construct(c), node(at) {}
    void renderNode(uint32_t n) override {
        log.record("node " + std::to_string(n));
        if (n == node && !done) {
            // Set before the nested draw: that walk reaches this node with the same callback and
            // would otherwise start another one without end.
            done = true;
            construct.renderNode(construct.createPose(), 0, this);
        }
    }
    QuorTest::RecordingRenderContext& log;
    const Construct& construct;
    uint32_t node;
    bool done = false;
};

class ThrowsOnce : public NamedModel {
public:
    ThrowsOnce() : NamedModel("t") {}
    void render() override {
        // In this class the name means the member below, not the helper function above. It is set
        // before the throw, so that the second draw reaches the log.
        if (!thrown) {
            thrown = true;
            throw "model failed";
        }
        NamedModel::render();
    }
    bool thrown = false;
};

} // namespace

TEST_F(ConstructRendering, ACallbackDrawingTheSameConstructNestsItsWalkInsideTheNode) {
    ConstructRef c = makeConstruct("pc");
    c->setParent(1, 0);
    Redraw callback(*context, *c, 1);
    c->render(c->createPose(), &callback);
    // The second pair of pushes belongs to the walk started inside node 1's callback. The first
    // two pops close that walk, the last two the outer one, which must not have lost its place.
    const QuorTest::Calls expected = {"pushTransform(VIEW)", "node 0",
                                      "pushTransform(VIEW)", "node 1",
                                      "pushTransform(VIEW)", "node 0",
                                      "pushTransform(VIEW)", "node 1",
                                      "popTransform(VIEW)",  "popTransform(VIEW)",
                                      "popTransform(VIEW)",  "popTransform(VIEW)"};
    EXPECT_EQ(callsOf({"pushTransform", "popTransform", "node"}), expected);
}

TEST_F(ConstructRendering, AModelThatThrowsLeavesNothingPlacedAndTheNextDrawIsWhole) {
    ConstructRef c = makeConstruct("pcd");
    c->setParent(1, 0);
    c->setParent(2, 1);
    // The model sits on the deepest node, so three transforms are in place when it throws. The
    // three pops counted below have to happen while the exception leaves the walk.
    c->addNodeModel(Construct::NodeModel(2, Quor::Std::Ref<Quor::Geometry::Model>(new ThrowsOnce)));
    EXPECT_EQ(thrown([&] { c->render(c->createPose(), nullptr); }), "model failed");
    EXPECT_EQ(context->count("pushTransform"), 3);
    EXPECT_EQ(context->count("popTransform"), 3);
    context->clearCalls();
    c->render(c->createPose(), nullptr);
    const QuorTest::Calls expected = {
        "pushTransform(VIEW)", "pushTransform(VIEW)", "pushTransform(VIEW)", "model t",
        "popTransform(VIEW)",  "popTransform(VIEW)",  "popTransform(VIEW)"};
    EXPECT_EQ(callsOf({"pushTransform", "popTransform", "model"}), expected);
}
