/*
 * Draws meshes, quadrics and a skybox through the OpenGL render context and reads single pixels
 * back from the small window. A test sets the projection first, then places and draws an object,
 * and checks pixels inside and outside the area that it should cover. The sky tests write six face
 * images to files before they make the skybox that uses them, then turn the view from face to
 * face.
 */
#include <gtest/gtest.h>

#include <array>
#include "engine/geometry/Cylinder.h"
#include "engine/geometry/Disk.h"
#include "engine/geometry/Skybox.h"
#include "engine/geometry/Sphere.h"
#include "engine/geometry/TriMesh.h"
#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"
#include "engine/graphics/FullMaterial.h"
#include "tests/engine/geometry/EngineGLFixture.h"
#include "tools/formats/Bmp.h"
#include "tools/formats/Files.h"

using namespace Quor;
using namespace Quor::Geometry;
using namespace Quor::Graphics;
using QuorTest::Rgb;

namespace {

// With lighting off the colour reaches the window unshaded, so pixels can be compared exactly.
Std::Ref<FullMaterial> unlit(float r, float g, float b) {
    Std::Ref<FullMaterial> m(new FullMaterial());
    m->setLit(false);
    m->setColor(r, g, b);
    return m;
}

class GLDrawingTest : public QuorTest::EngineGLTest {
protected:
    // The pixel under the view point (vx, vy) of an ortho(half) view.
    static Rgb at(float half, float vx, float vy) {
        // Maps [-half, half] to pixels 0 to 64: in an ortho(8) view x = -1 gives 7 / 16 * 64 = 28.
        // A coordinate equal to half falls just outside the window. Pixel rows count from the
        // bottom, so a flipped view needs vy negated.
        return QuorTest::rgbAt(static_cast<int>((vx + half) / (2 * half) * SIZE),
                               static_cast<int>((vy + half) / (2 * half) * SIZE));
    }
    static bool lit(float half, float vx, float vy) { return at(half, vx, vy)[0] > 128; }

    Geometry::OpenGL::GeometrySubsystem_OpenGL geometry;
};

const Rgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLACK{0, 0, 0};

} // namespace

TEST_F(GLDrawingTest, ATriMeshDrawsEachPartWithItsMaterial) {
    // Two squares side by side: x in [-3, 0] red, [0, 3] green.
    Std::Ref<TriMesh> mesh(new TriMesh());
    // Vertices go column by column, the lower one first: 0 and 1 at x = -3, 2 and 3 at x = 0, 4
    // and 5 at x = 3. The four faces all run counterclockwise seen from +z, two to a square, and
    // the parts take them in that order.
    const float xs[] = {-3, 0, 3};
    for (float x : xs)
        for (float y : {-3.0f, 3.0f}) {
            AbstractVertexMesh::Vertex v;
            v.x = x, v.y = y;
            mesh->appendVertex(v);
        }
    mesh->addFace(TriMesh::Face{{0, 2, 3}});
    mesh->addFace(TriMesh::Face{{0, 3, 1}});
    mesh->addFace(TriMesh::Face{{2, 4, 5}});
    mesh->addFace(TriMesh::Face{{2, 5, 3}});
    Std::Ref<FullMaterial> red = unlit(1, 0, 0), green = unlit(0, 1, 0);
    mesh->setParts({MeshPart(red.get(), 2), MeshPart(green.get(), 2)});
    setMatrix(MatrixMode::PROJECTION, ortho(8));
    // Red now covers x from -2 to 1 and green from 1 to 4, so the point at -2.5 is red only if the
    // placement is ignored.
    mesh->getTransform().setTranslation(Vector3f(1, 0, 0));
    mesh->render();
    EXPECT_EQ(at(8, -1, 0), RED);
    EXPECT_EQ(at(8, 3, 2), GREEN);
    EXPECT_EQ(at(8, -2.5f, 0), BLACK) << "moved one to the right by its placement";
    EXPECT_EQ(at(8, 0, 3.5f), BLACK);
    EXPECT_EQ(at(8, 4.5f, 0), BLACK);
}

TEST_F(GLDrawingTest, QuadricsDrawThroughTheRenderContext) {
    Std::Ref<Disk> disk;
    geometry.createDisk(disk, 6.0f, 5.0f);
    Std::Ref<FullMaterial> red = unlit(1, 0, 0);
    disk->setMaterial(red.get());
    setMatrix(MatrixMode::PROJECTION, ortho(8, true)); // as the interface draws
    disk->render();
    EXPECT_EQ(at(8, 5.5f, 0), RED);
    EXPECT_EQ(at(8, 0, 0), BLACK);

    context->clear();
    Std::Ref<Sphere> sphere;
    geometry.createSphere(sphere, 3.0f);
    sphere->setMaterial(red.get());
    sphere->getTransform().setTranslation(Vector3f(-4, 0, 0));
    setMatrix(MatrixMode::PROJECTION, ortho(8));
    sphere->render();
    EXPECT_EQ(at(8, -4, 0), RED);
    // 2.5 above the centre is still within the radius of 3, while the view's origin is 4 away from
    // the centre and stays black.
    EXPECT_EQ(at(8, -4, 2.5f), RED);
    EXPECT_EQ(at(8, 0, 0), BLACK);
}

TEST_F(GLDrawingTest, ACylindersCapsCloseItsEnds) {
    // Looked at along its axis its wall is edge-on: only a cap can show.
    struct Row {
        bool fromAbove;
        float top;
        bool capped;
        bool seen;
    };
    // The base radius is 2, so a top of 0 makes a cone. Its wall does cross the line of sight, but
    // from below only the inner side faces the eye, and the last row expects that side not to be
    // drawn.
    const Row rows[] = {
        {true, 2, true, true},    {false, 2, true, true}, {true, 2, false, false},
        {false, 2, false, false}, {false, 0, true, true}, {false, 0, false, false},
    };
    Std::Ref<FullMaterial> red = unlit(1, 0, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fromAbove << " " << row.top << " " << row.capped);
        Std::Ref<Cylinder> cylinder;
        geometry.createCylinder(cylinder, 2.0f, 4.0f, row.capped);
        cylinder->setTopRadius(row.top);
        cylinder->setMaterial(red.get());
        // Below the end it is seen from, so that the near plane cuts nothing.
        cylinder->getTransform().setTranslation(Vector3f(0, 0, row.fromAbove ? -6.0f : 2.0f));
        context->clear();
        setMatrix(MatrixMode::PROJECTION, ortho(8));
        // The view from below negates both the right and the backward axis. That is a half turn
        // about y, not a mirror image, so the winding of the faces is kept.
        Matrix44f v = row.fromAbove
                          ? Matrix44f::identity()
                          : view(Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1));
        setMatrix(MatrixMode::VIEW, v);
        cylinder->render();
        EXPECT_EQ(lit(8, 0.5f, 0.5f), row.seen);
    }
}

namespace {

// Faces of 4 x 4 pixels: +x with a light upper half over a dark lower half, the others
// one colour each.
const Tools::Formats::Rgb FACE_COLOURS[6] = {{200, 0, 0},   {0, 200, 0},     {0, 0, 200},
                                             {200, 200, 0}, {255, 255, 255}, {0, 200, 200}};
const Tools::Formats::Rgb DARK_RED{80, 0, 0};

Rgb rgb(Tools::Formats::Rgb c) { return {c.r, c.g, c.b}; }

::testing::AssertionResult near(const Rgb& a, const Rgb& b) {
    // Any two of the face colours, dark red included, differ by at least 120 in some channel, so a
    // tolerance of 24 can't take one for another.
    return QuorTest::nearColour(a, b, 24);
}

class SkyGLTest : public GLDrawingTest {
protected:
    void SetUp() override {
        GLDrawingTest::SetUp();
        for (uint32_t face = 0; face < Skybox::FACE_COUNT; ++face) {
            Tools::Formats::RgbImage image(4, 4, FACE_COLOURS[face]);
            if (face == 0)
                for (int x = 0; x < 4; ++x)
                    for (int y = 0; y < 2; ++y)
                        image.at(x, y) = DARK_RED; // rows 0, 1: the bottom
            Tools::Formats::writeFile(Skybox::faceFileName("Sky.bmp", face, face % 2),
                                      Tools::Formats::encodeBmp24(image));
        }
        sky = Std::Ref<Skybox>(new Skybox("Sky.bmp"));
        // At 90 degrees the window spans 45 degrees to each side of its centre, just what one face
        // of a cube covers from the middle.
        setMatrix(MatrixMode::PROJECTION, perspective(90));
    }
    void TearDown() override {
        // Released while the engine and the window still exist. Left to the fixture's destructor,
        // it would go after both had been torn down.
        sky.reset();
        GLDrawingTest::TearDown();
    }
    // Draws the sky looking along forward with the given up, and answers the pixel at the
    // window point (x, y).
    Rgb look(const Vector3f& right, const Vector3f& up, const Vector3f& back, int x, int y) {
        context->clear();
        setMatrix(MatrixMode::VIEW, view(right, up, back));
        sky->render();
        return QuorTest::rgbAt(x, y);
    }

    Std::Ref<Skybox> sky;
};

} // namespace

TEST_F(SkyGLTest, TheUpFaceIsAboveTheDownFaceBelowAndEverySideAround) {
    const Vector3f X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const int c = SIZE / 2;
    // The third vector points backward, so -Z means looking along +z.
    EXPECT_TRUE(near(look(-X, Y, -Z, c, c), rgb(FACE_COLOURS[4]))) << "looking up";
    EXPECT_TRUE(near(look(X, Y, Z, c, c), rgb(FACE_COLOURS[5]))) << "looking down";
    // Horizontally, with z up on the screen.
    EXPECT_TRUE(near(look(-Y, Z, -X, c, c + 8), rgb(FACE_COLOURS[0]))) << "+x, upper half";
    EXPECT_TRUE(near(look(-Y, Z, -X, c, c - 8), rgb(DARK_RED))) << "+x, lower half";
    EXPECT_TRUE(near(look(Y, Z, X, c, c), rgb(FACE_COLOURS[1]))) << "-x";
    EXPECT_TRUE(near(look(X, Z, -Y, c, c), rgb(FACE_COLOURS[2]))) << "+y";
    EXPECT_TRUE(near(look(-X, Z, Y, c, c), rgb(FACE_COLOURS[3]))) << "-y";
    // Near the top and bottom of a wide level view: the up and down faces.
    setMatrix(MatrixMode::PROJECTION, perspective(120));
    // Row 62 is about 59 degrees up in this view, beyond the 45 where the side face ends. At 90
    // degrees of view the same row would be at about 44 and still show the side.
    EXPECT_TRUE(near(look(-Y, Z, -X, c, SIZE - 2), rgb(FACE_COLOURS[4])));
    EXPECT_TRUE(near(look(-Y, Z, -X, c, 1), rgb(FACE_COLOURS[5])));
}

TEST_F(SkyGLTest, ElevationRaisesTheHorizon) {
    const Vector3f X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // 30 degrees below the level view: the +x face at first; once the cube is raised by 1.5
    // the ray passes under it, to the down face.
    const int x = SIZE / 2, y = SIZE / 2 - 18;
    EXPECT_TRUE(near(look(-Y, Z, -X, x, y), rgb(DARK_RED)));
    sky->setElevation(75.0f);
    EXPECT_TRUE(near(look(-Y, Z, -X, x, y), rgb(FACE_COLOURS[5])));
    // The elevation is a position, not a step: setting 0 must bring back the first picture.
    sky->setElevation(0.0f);
    EXPECT_TRUE(near(look(-Y, Z, -X, x, y), rgb(DARK_RED)));
}

TEST_F(GLDrawingTest, ASkyFaceThatCantBeUploadedIsDrawnInTheBaseColour) {
    // The image has sides of 3, not a power of two. Only the file of the first face, the +x one,
    // is written. Had it been uploaded, the pixel read below would be red and not white.
    Tools::Formats::writeFile("Odd0001.bmp", Tools::Formats::encodeBmp24(
                                                 Tools::Formats::RgbImage(3, 3, FACE_COLOURS[0])));
    Std::Ref<Skybox> sky;
    EXPECT_NO_THROW(sky = Std::Ref<Skybox>(new Skybox("Odd.bmp")));
    setMatrix(MatrixMode::PROJECTION, perspective(90));
    setMatrix(MatrixMode::VIEW, view(Vector3f(0, -1, 0), Vector3f(0, 0, 1), Vector3f(-1, 0, 0)));
    sky->render();
    EXPECT_EQ(QuorTest::rgbAt(SIZE / 2, SIZE / 2), (Rgb{255, 255, 255}));
}
