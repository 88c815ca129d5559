// The dust drawn through the OpenGL render context on a hidden window of SDL's offscreen
// driver, read back pixel by pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/effects/Dust.h"
#include "engine/entities/EntityHandle.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/graphics/Texture.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/Sprite.h"
#include "tests/engine/effects/DustFixture.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"

using namespace Quor;

namespace {

using QuorTest::Scene;

// The engine's render context is a real OpenGL one on a small hidden window, looking
// straight down at a 0.2 m square around (1, 2, 0).
class DustGLTest : public QuorTest::DustEngineTest, protected QuorTest::GLWindow {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        DustEngineTest::SetUp();
        if (HasFatalFailure())
            return;

        ASSERT_TRUE(open(SIZE, SIZE));
        engine->setRenderContext(context);

        Matrix44f projection = Matrix44f::identity();
        projection.at(0, 0) = 2.0f / 0.2f;
        projection.at(1, 1) = 2.0f / 0.2f;
        projection.at(2, 2) = -0.1f;
        projection.at(0, 3) = -1.0f / 0.1f;
        projection.at(1, 3) = -2.0f / 0.1f;
        context->setMatrix(Graphics::MatrixMode::PROJECTION, projection);
        context->setMatrix(Graphics::MatrixMode::VIEW, Matrix44f::identity());
        context->clear();
    }
    void TearDown() override {
        DustEngineTest::TearDown(); // the engine lets go of the context
        close();
    }

    // Every pixel, rows from the bottom: red, green, blue, alpha.
    static std::vector<unsigned char> readBack() { return QuorTest::readPixels(SIZE, SIZE); }
    static const unsigned char* at(const std::vector<unsigned char>& pixels, int x, int y) {
        return &pixels[static_cast<size_t>((y * SIZE + x) * 4)];
    }

    QuorTest::FakeMessageBox messages;
};

} // namespace

TEST_F(DustGLTest, ABurstLightsPixelsInItsColourAroundTheBurstPoint) {
    auto* dust = new Effects::Dust(Vector3f(255.0f, 128.0f, 0.0f));
    Transform placement;
    placement.setTranslation(Vector3f(1.0f, 2.0f, 0.0f));
    dust->setTransform(placement);
    app->addChild(Entities::EntityHandle<Entities::Entity>(dust));
    frame();
    ASSERT_EQ(dust->getParticleSystem()->getParticleCount(), 100u);

    Scene scene;
    scene.scene = [&] { dust->render(); };
    scene.render(nullptr);

    // The ring of radius 0.025 m is 8 pixels round the centre: lit pixels lie only there,
    // all around, in the dust's colour.
    const std::vector<unsigned char> pixels = readBack();
    int lit = 0, far = 0;
    bool quadrant[4] = {};
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const unsigned char* p = at(pixels, x, y);
            if (p[0] < 64)
                continue;
            ++lit;
            const float dx = x + 0.5f - SIZE / 2, dy = y + 0.5f - SIZE / 2;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 5.0f || r > 11.0f)
                ++far;
            quadrant[(dx > 0) + 2 * (dy > 0)] = true;
            EXPECT_LE(p[2], 16) << x << "," << y;
            EXPECT_NEAR(p[1] * 2, p[0], 24) << x << "," << y;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(far, 0);
    for (bool q : quadrant)
        EXPECT_TRUE(q);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DustGLTest, ATexturedSpriteShowsTheWholeTextureOnEachPoint) {
    // Four texels, one colour each: a point sprite spreads them over its square (filtered),
    // a plain point would be one colour all over.
    Std::Ref<Image::SoftwareSurface> image(
        new Image::SoftwareSurface(2, 2, Image::FORMAT_R8G8B8A8));
    const unsigned char texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                      0,   0, 255, 255, 255, 255, 255, 255};
    std::memcpy(image->getData(), texels, sizeof texels);
    Std::Ref<Graphics::Texture> texture(
        new Graphics::Texture(Graphics::Texture::DROP_LEVELS, image));

    auto sprite = std::make_unique<Particles::Sprite>(16.0f, false);
    sprite->getMaterial().setLit(false);
    sprite->getMaterial().editLayer(0).setTexture(texture);
    ASSERT_TRUE(sprite->isOpaque());
    std::vector<Particles::Particle> particles(1);
    particles[0].position = Vector3f(1.0f, 2.0f, 0.0f);
    sprite->draw(particles);
    ASSERT_TRUE(context->getPointState()->getSpriteMode());

    const std::vector<unsigned char> pixels = readBack();
    bool dominant[3] = {};
    int lit = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const unsigned char* p = at(pixels, x, y);
            if (p[0] + p[1] + p[2] == 0)
                continue;
            ++lit;
            EXPECT_TRUE(x >= 24 && x < 40 && y >= 24 && y < 40) << x << "," << y;
            for (int k = 0; k < 3; ++k)
                if (p[k] > p[(k + 1) % 3] + 64 && p[k] > p[(k + 2) % 3] + 64)
                    dominant[k] = true;
        }
    EXPECT_EQ(lit, 16 * 16);
    for (bool d : dominant)
        EXPECT_TRUE(d);
    EXPECT_TRUE(messages.texts.empty());
}
