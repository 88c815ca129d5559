// The height field drawn by the engine's OpenGL render context (SDL's offscreen driver,
// software GL): a ridge seen from straight above under a light from +x, so the slope facing
// the light shows brighter than the one facing away, and both show at all only when the
// strips are wound counter-clockwise (back faces are culled).
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"
#include "tests/engine/geometry/HeightImages.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GLPixels.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QuorTest;
using Quor::Geometry::HeightField;
using Quor::Graphics::MatrixMode;

namespace {

class HeightFieldGL : public QuorTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::setApplicationMaker(nullptr);
        engine = Engine::createInstance(factory);
        gl =
            dynamic_cast<Quor::Graphics::OpenGL::RenderContext_OpenGL*>(engine->getRenderContext());
        ASSERT_NE(gl, nullptr);
        size = gl->getCurrentTarget()->getSize();
        glViewport(0, 0, size[0], size[1]);
    }

    // An orthographic view straight down on [-half, half] x [-half, half].
    void lookDown(float half) {
        Quor::Matrix44f projection = Quor::Matrix44f::identity();
        projection.at(0, 0) = 1.0f / half;
        projection.at(1, 1) = 1.0f / half;
        projection.at(2, 2) = -0.1f;
        gl->setMatrix(MatrixMode::PROJECTION, projection);
        gl->setMatrix(MatrixMode::VIEW, Quor::Matrix44f::identity());
    }
    // Red at the view point (vx, vy) of lookDown(half).
    int redAt(float half, float vx, float vy) const {
        const int x = int((vx + half) / (2 * half) * size[0]);
        const int y = int((vy + half) / (2 * half) * size[1]);
        return QuorTest::rgbAt(x, y)[0];
    }

    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Graphics::OpenGL::RenderContext_OpenGL* gl = nullptr;
    Quor::Vector2i size;
};

} // namespace

TEST_F(HeightFieldGL, ALitRidgeShowsItsSunnySlopeBrighterThanItsShadedOne) {
    // 17 x 17 samples over 4 x 4: a ridge along y with its crest at x = 0, one unit high.
    Ref<SoftwareSurface> ridge = floatImage(
        17, 17, [](uint32_t c, uint32_t) { return 1.0f - std::fabs(float(c) - 8.0f) / 8.0f; });
    Ref<HeightField> field(new HeightField(ridge.get(), Vector3f(4, 4, 1)));
    Ref<Quor::Graphics::FullMaterial> white(new Quor::Graphics::FullMaterial());
    field->setMaterial(white.get());

    lookDown(2.0f);
    gl->clear();
    Quor::Graphics::OpenGL::LightParameters sun;
    sun.directional = true;
    sun.position[0] = 1.0f;
    sun.position[2] = 1.0f;
    gl->addLight(sun);
    field->render();
    ASSERT_TRUE(gl->checkError("drawing the ridge"));

    struct Probe {
        float x, y;
    };
    const Probe facingTheSun[] = {{0.6f, 0.0f}, {1.2f, -1.1f}, {1.5f, 1.3f}};
    const Probe facingAway[] = {{-0.6f, 0.0f}, {-1.2f, 1.1f}, {-1.5f, -1.3f}};
    int sunny = 255, shaded = 0;
    for (const Probe& p : facingTheSun)
        sunny = std::min(sunny, redAt(2.0f, p.x, p.y));
    for (const Probe& p : facingAway)
        shaded = std::max(shaded, redAt(2.0f, p.x, p.y));
    EXPECT_GT(shaded, 60) << "the shaded slope is not drawn";
    EXPECT_GT(sunny, shaded + 40) << "sunny " << sunny << ", shaded " << shaded;
    gl->removeLights(1);
}
