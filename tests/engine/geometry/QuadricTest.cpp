/*
 * Draws disks, spheres and cylinders from compiled display lists and checks them from several
 * sides: which spots of the picture are lit, how many matrix pushes are recorded, how often a list
 * is compiled, and whether the list still exists. A change to a shape only marks it dirty, and the
 * next render compiles the list again. The tests therefore change first, render next and look
 * last, clearing the picture or the log in between where earlier output would count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "engine/geometry/opengl/Cylinder_OpenGL.h"
#include "engine/geometry/opengl/Disk_OpenGL.h"
#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"
#include "engine/geometry/opengl/Sphere_OpenGL.h"
#include "tests/engine/geometry/GLFixture.h"
#include "tests/support/TestTexture.h"

using namespace Quor;
using namespace Quor::Geometry;
using namespace Quor::Geometry::OpenGL;
using namespace Quor::Graphics;

namespace {

// Counts what goes into its list.
template <class Shape>
class Counted : public Shape {
public:
    using Shape::Shape;
    // Passes on to the shape after counting, so a counted shape still fills its list and can be
    // checked by its picture.
    void compileGeometry() override {
        ++compiles;
        Shape::compileGeometry();
    }
    int compiles = 0;
};

class QuadricTest : public QuorTest::GLGeometryTest {
protected:
    // Each call builds a separate material with its texture on layer 0, so two results differ as
    // objects but texture the same unit.
    static Std::Ref<FullMaterial> textured() {
        Std::Ref<FullMaterial> m(new FullMaterial());
        m->editLayer(0).setTexture(QuorTest::makeTestTexture());
        return m;
    }
    GeometrySubsystem_OpenGL geometry;
};

} // namespace

TEST_F(QuadricTest, TheSubsystemMakesShapesWithTheirStartingDimensions) {
    Std::Ref<Disk> disk;
    geometry.createDisk(disk, 6.15f, 5.35f);
    ASSERT_TRUE(disk);
    // The Ref passed in is the only owner; the subsystem keeps no reference to what it makes.
    EXPECT_EQ(disk->getRefCount(), 1u);
    EXPECT_EQ(disk->getRadius(), 6.15f);
    EXPECT_EQ(disk->getInnerRadius(), 5.35f);
    EXPECT_EQ(disk->getSlices(), 16u);
    EXPECT_EQ(disk->getDiskSlices(), 16u);

    Std::Ref<Sphere> sphere;
    geometry.createSphere(sphere, 2.0f);
    EXPECT_EQ(sphere->getRadius(), 2.0f);
    EXPECT_EQ(sphere->getSlices(), 16u);
    EXPECT_EQ(sphere->getStacks(), 12u);

    Std::Ref<Cylinder> cylinder;
    // A single radius is given at creation and serves both ends.
    geometry.createCylinder(cylinder, 1.5f, 4.0f, true);
    EXPECT_EQ(cylinder->getBaseRadius(), 1.5f);
    EXPECT_EQ(cylinder->getTopRadius(), 1.5f);
    EXPECT_EQ(cylinder->getHeight(), 4.0f);
    EXPECT_TRUE(cylinder->isCapped());
    EXPECT_EQ(cylinder->getSlices(), 16u);
    EXPECT_EQ(cylinder->getStacks(), 12u);
    cylinder->setBaseRadius(2.0f);
    EXPECT_EQ(cylinder->getRadius(), 2.0f);
    EXPECT_EQ(geometry.getName(), "GeometrySubsystem");
}

TEST_F(QuadricTest, ADiskDrawsItsRingFacingTheInterfacesFlippedView) {
    Std::Ref<Disk> disk;
    geometry.createDisk(disk, 6.0f, 5.0f);
    glEnable(GL_CULL_FACE);
    // With culling on, a lit spot also proves that the front side is seen. The 16 slices keep the
    // outer edge at least 6 * cos(11.25 degrees), about 5.88, from the centre, so 5.5 lies on the
    // ring wherever the slices begin.
    ortho(8, true);
    disk->render();
    EXPECT_FALSE(litAt(8, 0, 0)) << "the hole";
    EXPECT_TRUE(litAt(8, 5.5, 0));
    EXPECT_TRUE(litAt(8, 0, -5.5));
    EXPECT_FALSE(litAt(8, 7, 0));

    // Seen from +z it shows its back, which is culled.
    clear();
    ortho(8, false);
    disk->render();
    EXPECT_FALSE(litAt(8, 5.5, 0));

    // A new size is compiled into the list at the next render.
    clear();
    ortho(8, true);
    // The inner radius of 5 briefly exceeds the outer one of 3. That does no harm, as nothing is
    // compiled until render, by which time the hole is closed.
    disk->setRadius(3.0f);
    disk->setInnerRadius(0.0f);
    disk->render();
    EXPECT_TRUE(litAt(8, 0, 0));
    EXPECT_FALSE(litAt(8, 5.5, 0));
}

TEST_F(QuadricTest, SpheresAndCylindersDrawWhereTheyStand) {
    Std::Ref<Sphere> sphere;
    geometry.createSphere(sphere, 4.0f);
    glEnable(GL_CULL_FACE);
    ortho(8);
    sphere->render();
    EXPECT_TRUE(litAt(8, 0, 0));
    EXPECT_TRUE(litAt(8, 3.5, 0));
    EXPECT_FALSE(litAt(8, 4.5, 0));
    // This point is about 4.95 from the centre, beyond the radius of 4 although each coordinate is
    // within it, so the outline must be round.
    EXPECT_FALSE(litAt(8, 3.5, 3.5));

    // Seen from the side with its axis up the screen.
    clear();
    Std::Ref<Cylinder> cylinder;
    geometry.createCylinder(cylinder, 2.0f, 6.0f, false);
    ortho(8);
    // Turns the cylinder's +z axis to +y on the screen. Its base stands at the origin and is not
    // centred there, so it covers y from 0 to 6, and both -0.5 and 6.5 stay dark.
    glRotatef(-90.0f, 1, 0, 0);
    cylinder->render();
    EXPECT_TRUE(litAt(8, 0, 3));
    EXPECT_TRUE(litAt(8, 1.5, 0.5));
    EXPECT_FALSE(litAt(8, 2.5, 3));
    EXPECT_FALSE(litAt(8, 0, -0.5));
    EXPECT_FALSE(litAt(8, 0, 6.5));
}

TEST_F(QuadricTest, CapsArePlacedOnlyWhereAnEndHasARadius) {
    struct Row {
        float base, top;
        bool capped;
        int caps;
    };
    const Row rows[] = {
        {2, 2, true, 2}, {2, 0, true, 1}, {0, 2, true, 1}, {0, 0, true, 0}, {2, 2, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.base << " " << row.top << " " << row.capped);
        Std::Ref<Cylinder> cylinder;
        geometry.createCylinder(cylinder, row.base, 3.0f, row.capped);
        // Creation gave both ends the base radius, so the top has to be set before the first
        // render.
        cylinder->setTopRadius(row.top);
        context->clearCalls();
        cylinder->render();
        // One push places the cylinder itself and each cap adds another. A capped cylinder with
        // radii 2 and 0 gives 2 pushes, and one with no radius at either end still gives 1.
        EXPECT_EQ(context->count("pushTransform(VIEW)"), 1 + row.caps);
        EXPECT_EQ(context->count("popTransform(VIEW)"), 1 + row.caps);
    }
}

TEST_F(QuadricTest, TheListIsCompiledOnceAndAgainAfterAChange) {
    Std::Ref<Counted<Cylinder_OpenGL>> cylinder(new Counted<Cylinder_OpenGL>(1.0f, 2.0f, false));
    struct Row {
        const char* what;
        std::function<void(Cylinder&)> change;
        int compiles;
    };
    Std::Ref<FullMaterial> plain(new FullMaterial()), otherPlain(new FullMaterial());
    Std::Ref<FullMaterial> texturedA = textured(), texturedB = textured();
    Std::Ref<FullMaterial> onUnitOne(new FullMaterial());
    onUnitOne->editLayer(1).setTexture(QuorTest::makeTestTexture());
    // The rows build on each other, so their order matters: "same height" relies on the 2 from the
    // constructor. Exchanging materials costs a compile only when the textured units differ, as
    // from none to unit 0, from unit 0 to unit 1, or from unit 1 to none. Asking for a placement
    // or material that could be changed counts as a change, even if nothing is written to it.
    const Row rows[] = {
        {"first render", [](Cylinder&) {}, 1},
        {"nothing changed", [](Cylinder&) {}, 0},
        {"same height", [](Cylinder& c) { c.setHeight(2.0f); }, 0},
        {"new height", [](Cylinder& c) { c.setHeight(3.0f); }, 1},
        {"NaN is never the same", [](Cylinder& c) { c.setTopRadius(NAN); }, 1},
        {"same capping", [](Cylinder& c) { c.setCapped(false); }, 0},
        {"stacks", [](Cylinder& c) { c.setStacks(3); }, 1},
        {"slices", [](Cylinder& c) { c.setSlices(3); }, 1},
        {"untextured material", [&](Cylinder& c) { c.setMaterial(plain.get()); }, 0},
        {"another untextured one", [&](Cylinder& c) { c.setMaterial(otherPlain.get()); }, 0},
        {"a textured one", [&](Cylinder& c) { c.setMaterial(texturedA.get()); }, 1},
        {"another textured one", [&](Cylinder& c) { c.setMaterial(texturedB.get()); }, 0},
        {"textured on unit 1 only", [&](Cylinder& c) { c.setMaterial(onUnitOne.get()); }, 1},
        {"no material", [&](Cylinder& c) { c.setMaterial(nullptr); }, 1},
        {"reading the placement",
         [](Cylinder& c) { (void)static_cast<const Cylinder&>(c).getTransform(); }, 0},
        {"placement for changing", [](Cylinder& c) { c.getTransform(); }, 1},
        {"new placement", [](Cylinder& c) { c.setTransform(Transform(Vector3f(0, 0, 1))); }, 1},
        {"material for changing", [](Cylinder& c) { c.getMaterial(); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int before = cylinder->compiles;
        row.change(*cylinder);
        // Has to be read before render, which brings the list up to date.
        EXPECT_EQ(cylinder->isDirty(), row.compiles == 1);
        cylinder->render();
        // The second render must find the list current; otherwise the count would exceed the row's
        // number.
        cylinder->render();
        EXPECT_EQ(cylinder->compiles - before, row.compiles);
    }
}

TEST_F(QuadricTest, ADiskKeepsItsDiskSlicesWhenItsSlicesChange) {
    Std::Ref<Counted<Disk_OpenGL>> disk(new Counted<Disk_OpenGL>(6.0f, 5.0f));
    disk->render();
    disk->setSlices(40);
    EXPECT_TRUE(disk->isDirty());
    EXPECT_EQ(disk->getDiskSlices(), 16u);
    disk->setDiskSlices(3);
    EXPECT_EQ(disk->getSlices(), 40u);
    // A triangle: a corner on the y axis reaches beyond the middle of the opposite side.
    ortho(8, true);
    // Closes the hole, so that the shape is a full triangle.
    disk->setInnerRadius(0.0f);
    disk->render();
    // One compile from the first render and one from this one; the three changes in between share
    // it.
    EXPECT_EQ(disk->compiles, 2);
    // The corner reaches 6 from the centre, but the opposite side only 6 * cos(60 degrees) = 3.
    // Exactly one of the two spots is lit, whichever way the triangle points.
    EXPECT_NE(litAt(8, 0, 5.5), litAt(8, 0, -5.5));
}

TEST_F(QuadricTest, AShapeGivesItsListBackAndOutlivesItsContext) {
    Std::Ref<Disk> disk;
    geometry.createDisk(disk, 1.0f, 0.0f);
    disk->render();
    // Taken while the disk is alive, since the list has to be looked up by name after the disk is
    // gone.
    const GLuint name = dynamic_cast<CallListModel&>(*disk).getListName();
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsList(name));
    disk.reset();
    EXPECT_FALSE(glIsList(name));

    geometry.createDisk(disk, 1.0f, 0.0f);
    // The context is released before the disk, so its destructor runs with none current. Getting
    // through the reset is the whole check.
    Platform::Host::theVideo().makeCurrent(Platform::Host::NO_WINDOW, Platform::Host::NO_CONTEXT);
    disk.reset(); // no context current: nothing reaches the library
}
