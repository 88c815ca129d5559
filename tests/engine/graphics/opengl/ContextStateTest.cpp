// The OpenGL render context against a real context: the state it starts with, its caches,
// matrices, blending, lights, clearing and scissoring, read back through glGet.
#include "tests/engine/graphics/opengl/GLFixture.h"

#include "engine/graphics/AccessMode.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"
#include "engine/math/Transform.h"

#include <cmath>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;

TEST_F(GLTest, StartsWithTheEngineDefaultState) {
    struct Case {
        const char* what;
        GLenum name;
        GLint expected;
    };
    // OpenGL writes depth only while the depth test is on, so writing without reading needs the
    // test enabled with GL_ALWAYS. An alignment of 1 matters for RGB rows: 3 pixels take 9 bytes,
    // which the default alignment of 4 would round up to 12.
    const Case cases[] = {
        {"depth test", GL_DEPTH_TEST, GL_TRUE},
        {"depth mode without reading", GL_DEPTH_FUNC, GL_ALWAYS},
        {"depth mode with writing", GL_DEPTH_WRITEMASK, GL_TRUE},
        {"culling", GL_CULL_FACE, GL_TRUE},
        {"culled face", GL_CULL_FACE_MODE, GL_BACK},
        {"shading", GL_SHADE_MODEL, GL_SMOOTH},
        {"perspective hint", GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
        {"normalize", GL_NORMALIZE, GL_TRUE},
        {"blending", GL_BLEND, GL_FALSE},
        {"lighting", GL_LIGHTING, GL_FALSE},
        {"smooth points", GL_POINT_SMOOTH, GL_TRUE},
        {"point smoothing hint", GL_POINT_SMOOTH_HINT, GL_NICEST},
        {"rows unpacked unpadded", GL_UNPACK_ALIGNMENT, 1},
        {"rows packed unpadded", GL_PACK_ALIGNMENT, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integer(c.name), c.expected) << c.what;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, SIZE, SIZE}));
    // OpenGL itself starts with an ambient light of 0.2, so black shows that the context has set
    // it; a lit surface gets no light from the scene as a whole.
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<GLfloat>{0, 0, 0, 1}));
    // OpenGL holds an error until it is read, so this also covers the calls made while the context
    // was set up.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ExtensionAnswersFollowTheDriverButBufferObjectsAreAbsent) {
    // If the driver lacked the extension, the next check would pass without showing that the
    // context hides it.
    ASSERT_TRUE(gl->getExtensions().count(EXTENSION_ARB_VERTEX_BUFFER_OBJECT))
        << "llvmpipe offers it";
    EXPECT_FALSE(gl->isExtensionSupported(EXTENSION_ARB_VERTEX_BUFFER_OBJECT));
    EXPECT_TRUE(gl->isExtensionSupported(EXTENSION_ARB_POINT_SPRITE));
    EXPECT_TRUE(gl->isExtensionSupported(EXTENSION_ARB_MULTITEXTURE));
    EXPECT_FALSE(gl->isExtensionSupported("GL_no_such_extension"));
    // Every unit the driver has is cached; materials bind units 0 and 1 only.
    EXPECT_EQ(gl->getTextureUnitCount(), static_cast<uint32_t>(integer(GL_MAX_TEXTURE_UNITS_ARB)));
    // llvmpipe offers anisotropy but can stall on it, so the textures don't use it.
    EXPECT_GE(floats(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1)[0], 2.0f);
    EXPECT_EQ(gl->getMaxAnisotropy(), 1.0f);
}

// The Radeon name also contains "LLVM", so matching on that word would wrongly drop a hardware
// driver from 16 to 1.
TEST(UsableAnisotropy, OnlyTheSoftwareRasterizerIsHeldToPlainFiltering) {
    const struct {
        const char* renderer;
        float expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16.0f},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", 16.0f},
        {"", 16.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quor::Graphics::OpenGL::usableAnisotropy(c.renderer, 16.0f), c.expected)
            << c.renderer;
}

TEST_F(GLTest, MatrixModeIsSelectedOnlyOnAChange) {
    // The context starts with the view matrix selected, so the first projection call below is a
    // real change.
    EXPECT_EQ(&gl->getSelectedMatrixMode(), &MatrixMode::VIEW);
    gl->scale(MatrixMode::PROJECTION, 1, 1, 1);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
    // OpenGL changed behind the cache's back shows that no call was needed.
    glMatrixMode(GL_TEXTURE);
    gl->scale(MatrixMode::PROJECTION, 1, 1, 1);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_TEXTURE);
    // Brings OpenGL back in step with the cache. Without it, a projection call that trusts the
    // cache would change the texture matrix.
    glMatrixMode(GL_PROJECTION);

    // Reading a matrix leaves the mode alone.
    Matrix44f m;
    // OpenGL reads a matrix by its own name, so no mode has to be selected for it.
    gl->getMatrix(MatrixMode::VIEW, m);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTest, PushedTransformsPopBackAndEmptyOnesLeaveTheStack) {
    // The parts of this transform are chosen to show up separately: the offset in column 3, the
    // rotation and scale together in the upper left.
    Transform placed(Vector3f(4, -5, 6));
    placed.setRotation(TQuaternion::fromAxisAngle(30.0f, Vector3f(0, 0, 1)));
    placed.setScale(2.0f);
    Matrix44f before, inside, after;
    gl->getMatrix(MatrixMode::VIEW, before);
    // The depth of OpenGL's own stack is the measure here, as it shows pushes that leave the
    // matrix unchanged.
    const GLint depth = integer(GL_MODELVIEW_STACK_DEPTH);

    gl->pushTransform(MatrixMode::VIEW, Transform());
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth) << "an empty transform pushes nothing";
    gl->pushTransform(MatrixMode::VIEW, placed);
    gl->getMatrix(MatrixMode::VIEW, inside);
    EXPECT_NEAR(inside.at(0, 3), 4.0f, 1e-5f);
    EXPECT_NEAR(inside.at(1, 3), -5.0f, 1e-5f);
    // The scale multiplies the rotation: 2 x cos 30 degrees is about 1.732.
    EXPECT_NEAR(inside.at(0, 0), 2.0f * std::cos(30.0f * DEGREES_TO_RADIANS), 1e-5f);

    // The inverse undoes the placement: identity within rounding.
    gl->pushInverseTransform(MatrixMode::VIEW, placed);
    Matrix44f undone;
    gl->getMatrix(MatrixMode::VIEW, undone);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(undone.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    // The inverse was pushed as a level of its own, so the stack is two levels deeper here and
    // unwinds in reverse order.
    gl->popMatrix(MatrixMode::VIEW);
    gl->popTransform(MatrixMode::VIEW, placed);
    // popTransform is given the transform that was pushed so that an empty one, which pushed
    // nothing, pops nothing either. A plain popMatrix here would take off a level too many.
    gl->popTransform(MatrixMode::VIEW, Transform());
    gl->getMatrix(MatrixMode::VIEW, after);
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);
    // An exact comparison is right: a pop brings back the saved matrix, whereas undoing the
    // placement by multiplication would leave rounding errors.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after.m[i], before.m[i]);

    // multiplyMatrix applies the matrix after the current one, as glMultMatrixf does.
    Matrix44f scaleBy3 = Matrix44f::identity();
    scaleBy3.at(0, 0) = 3.0f;
    gl->setTransform(MatrixMode::VIEW, Transform(Vector3f(1, 0, 0)));
    gl->multiplyMatrix(MatrixMode::VIEW, scaleBy3);
    // Translation times scale keeps the offset at 1. In the opposite order the scale would act on
    // the offset as well and give 3.
    gl->getMatrix(MatrixMode::VIEW, inside);
    EXPECT_FLOAT_EQ(inside.at(0, 0), 3.0f);
    EXPECT_FLOAT_EQ(inside.at(0, 3), 1.0f);
}

TEST_F(GLTest, BlendingFollowsTheBlendFunction) {
    gl->setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(integer(GL_BLEND), GL_TRUE);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    gl->setBlendFunction(BlendFactor::DESTINATION_COLOR, BlendFactor::SOURCE_ALPHA_SATURATE);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_DST_COLOR);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_SRC_ALPHA_SATURATE);
    // ONE and ZERO write the source colour unchanged, which is the same as no blending, so the
    // context switches GL_BLEND off.
    gl->setBlendFunction(BlendFactor::ONE, BlendFactor::ZERO);
    EXPECT_EQ(integer(GL_BLEND), GL_FALSE);
}

TEST_F(GLTest, LightsTakeTheirAttenuationFromTheirRange) {
    using Quor::Graphics::OpenGL::LightParameters;
    struct Case {
        float range;
        float spotCutoff;
        bool lit;
        float linear, quadratic, exponent;
    };
    // A negative range means no falloff with distance, while a range of 0 leaves the OpenGL light
    // off although it still takes up a number. A cutoff of 180 is OpenGL's value for a light that
    // is not a spot, and its exponent is 0.
    const Case cases[] = {
        {10.0f, 180.0f, true, 3.3f, 0.66f, 0.0f},
        {-1.0f, 45.0f, true, 0.0f, 0.0f, 50.0f},
        {0.0f, 180.0f, false, 0, 0, 0}, // counted only
    };
    // Lights stay added between the cases, so each case lands on the next OpenGL light and is read
    // back from there.
    int index = 0;
    for (const Case& c : cases) {
        LightParameters light;
        light.range = c.range;
        light.spotCutoff = c.spotCutoff;
        gl->addLight(light);
        const GLenum id = static_cast<GLenum>(GL_LIGHT0 + index);
        EXPECT_EQ(gl->getLightCount(), index + 1);
        EXPECT_EQ(glIsEnabled(id), c.lit ? GL_TRUE : GL_FALSE) << "range " << c.range;
        if (c.lit) {
            GLfloat v = 0;
            glGetLightfv(id, GL_LINEAR_ATTENUATION, &v);
            EXPECT_NEAR(v, c.linear, 1e-5f);
            glGetLightfv(id, GL_QUADRATIC_ATTENUATION, &v);
            EXPECT_NEAR(v, c.quadratic, 1e-5f);
            glGetLightfv(id, GL_SPOT_EXPONENT, &v);
            EXPECT_EQ(v, c.exponent);
        }
        ++index;
    }
    // The number must match the lights added, including the one with range 0 that was never
    // switched on.
    gl->removeLights(3);
    EXPECT_EQ(gl->getLightCount(), 0);
    EXPECT_EQ(glIsEnabled(GL_LIGHT0), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTest, LightsBeyondTheLibrarysOnesAreCountedButNotSet) {
    using Quor::Graphics::OpenGL::LightParameters;
    const int max = integer(GL_MAX_LIGHTS);
    LogCapture log(3);
    // An outer scene's lights, then an inner one's that go past the library's count.
    for (int i = 0; i < max - 2; ++i)
        gl->addLight(LightParameters());
    for (int i = 0; i < 4; ++i)
        gl->addLight(LightParameters());
    // The count goes past the limit on purpose: removeLights works from it, so leaving out the
    // extra lights would make the inner scene's removal switch off lights of the outer one.
    EXPECT_EQ(gl->getLightCount(), max + 2);
    for (int i = 0; i < max; ++i)
        EXPECT_EQ(glIsEnabled(GLenum(GL_LIGHT0 + i)), GL_TRUE) << i;
    // Touching a light beyond the limit would raise an invalid enumerant error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Two lights are over the limit but the message comes once.
    EXPECT_EQ(log.count("lights can shine at once"), 1) << log.text;

    gl->removeLights(4); // the inner scene's
    EXPECT_EQ(gl->getLightCount(), max - 2);
    // With a limit of 8, six lights remain: light 5 is still on and light 6 is off.
    EXPECT_EQ(glIsEnabled(GLenum(GL_LIGHT0 + max - 3)), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GLenum(GL_LIGHT0 + max - 2)), GL_FALSE);
    gl->removeLights(max - 2);
    EXPECT_EQ(glIsEnabled(GL_LIGHT0), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ASpotCutoffIsClampedToWhatTheLibraryTakes) {
    using Quor::Graphics::OpenGL::LightParameters;
    struct Case {
        float cutoff, set, exponent;
    };
    // OpenGL accepts cutoffs from 0 to 90, and 180. So -5 becomes 0, 120 becomes 90 and 200
    // becomes 180. NaN, which fails every ordered comparison, ends up as 180, a light without a
    // cone.
    const Case cases[] = {
        {45.0f, 45.0f, 50.0f},  {0.0f, 0.0f, 50.0f},           {90.0f, 90.0f, 50.0f},
        {-5.0f, 0.0f, 50.0f},   {120.0f, 90.0f, 50.0f},        {180.0f, 180.0f, 0.0f},
        {200.0f, 180.0f, 0.0f}, {std::nanf(""), 180.0f, 0.0f},
    };
    LogCapture log(3);
    for (const Case& c : cases) {
        LightParameters light;
        light.spotCutoff = c.cutoff;
        gl->addLight(light);
        // Starts at a value that no case expects, so a query that fails to write is noticed.
        GLfloat v = -1;
        glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &v);
        EXPECT_EQ(v, c.set) << c.cutoff;
        glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &v);
        EXPECT_EQ(v, c.exponent) << c.cutoff;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.cutoff;
        // Frees the slot so that the next case is again found at GL_LIGHT0.
        gl->removeLights(1);
    }
    EXPECT_EQ(log.count("A spot cut-off of -5"), 1) << "once a context: " << log.text;
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GLTest, ClearWritesDepthWhateverTheDepthModeAndRestoresIt) {
    // glClear obeys the depth mask, so with writing off the context has to switch it on for the
    // clear and put it back afterwards.
    gl->setDepthMode(AccessMode::NONE);
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_FALSE);
    glClearDepth(1.0);
    gl->clear();
    GLfloat depth = 0;
    glReadPixels(3, 3, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f);
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_FALSE);
    // The cached mode is checked as well as OpenGL's mask, because a difference between them would
    // make later mode changes go wrong.
    EXPECT_EQ(&gl->getDepthMode(), &AccessMode::NONE);
    EXPECT_EQ(rgbaAt(3, 3), (Rgba{0, 0, 0, 255}));
}

TEST_F(GLTest, ScissorBoxIsInWindowCoordinatesAndAnInvalidBoxSwitchesItOff) {
    gl->setScissor(rect(10, 20, 110, 70));
    // Inside this test the name hides the fixture's box of error texts.
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // The rectangle is given by two corners, while OpenGL wants a corner and a size: 110 - 10 =
    // 100 wide and 70 - 20 = 50 high.
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, 20, 100, 50}));
    EXPECT_EQ(integer(GL_SCISSOR_TEST), GL_TRUE);
    // A default-built box is invalid and stands for no scissoring at all.
    gl->setScissor(BoundingBox2i());
    EXPECT_EQ(integer(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(GLTest, TheViewportFollowsTheWindowsSize) {
    // Width and height differ so that swapping them would be noticed. The viewport is read after
    // renderTarget has been called with the resized window.
    window->updateClientRect(rect(0, 0, 32, 48));
    gl->renderTarget(window.get());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 48);
}

TEST_F(GLTest, MakingTheSamePairCurrentAgainDoesNothing) {
    auto& openGL = gl->getOpenGLDriver();
    EXPECT_EQ(openGL.getCurrentRenderContext(), gl);
    EXPECT_EQ(openGL.getCurrentRenderTarget(), window.get());
    // Asking for the pair that is already current counts as success.
    EXPECT_TRUE(openGL.setCurrent(gl, window.get()));
    // Nothing current: the context's calls go nowhere until it is current again.
    EXPECT_TRUE(openGL.setCurrent(nullptr, nullptr));
    EXPECT_EQ(openGL.getCurrentRenderContext(), nullptr);
    // The window restores both halves of the pair, itself and its context.
    window->makeCurrent();
    EXPECT_EQ(openGL.getCurrentRenderContext(), gl);
    // State belongs to the context, so it survives the time when nothing was current; reading it
    // also shows that calls arrive again.
    EXPECT_EQ(integer(GL_DEPTH_TEST), GL_TRUE);
}

TEST_F(GLTest, AnOpenGLErrorIsReportedWithTheContextOfTheNextCheck) {
    // Raised directly in OpenGL, past the context. OpenGL keeps the error until someone asks, so
    // it is reported under the text of the next check, whichever call caused it.
    glEnable(0xFFFF);
    EXPECT_FALSE(gl->checkError("Entering RenderContext_OpenGL::setVertexData()"));
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_EQ(
        box.texts[0],
        "Quor OpenGL error: 'Entering RenderContext_OpenGL::setVertexData()': invalid enumerant");
    // The first check has consumed the error, so this one succeeds and adds no second text.
    EXPECT_TRUE(gl->checkError("next"));
    EXPECT_EQ(box.texts.size(), 1u);
}

} // namespace
} // namespace QuorTest
