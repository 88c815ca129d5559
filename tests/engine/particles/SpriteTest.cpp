/*
 * Draws sprites into a recording render context, then checks the bytes written to the vertex
 * buffer, the sequence of calls and the state left behind. A coloured vertex takes 16 bytes, four
 * colour bytes followed by three floats, and a plain one takes 12 bytes of position. The vertex
 * data is read back through the pointer the context keeps for the bound buffer, so the sprite must
 * still be alive when a test looks at it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/base/Engine.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/particles/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestTexture.h"

using namespace Quor::Particles;
using Quor::Graphics::BlendFactor;

namespace {

class SpriteTest : public QuorTest::RecordingContextTest<> {
protected:
    static Particle at(float x, float y, float z, const Quor::Vector4f& color) {
        Particle p;
        p.position = Quor::Vector3f(x, y, z);
        p.color = color;
        return p;
    }
};

} // namespace

TEST_F(SpriteTest, AColouredSpriteWritesColourBytesThenThePositionAndDrawsPoints) {
    Sprite sprite(3.0f, true);
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through,
    // and converting it to an integer type is undefined in C++.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Particle> particles = {
        at(1.0f, 2.0f, 3.0f, Quor::Vector4f(1.0f, 0.5f, 0.0f, 0.25f)),
        // Out of range (a colour from a file) is clamped, never converted as it stands.
        at(-4.0f, 5.5f, 0.0f, Quor::Vector4f(2.0f, -1.0f, nan, 1000.0f)),
    };
    sprite.draw(particles);

    EXPECT_EQ(sprite.getVertexBuffer().getSize(), 32u);
    const auto* bytes = static_cast<const unsigned char*>(context->boundVertexData);
    ASSERT_NE(bytes, nullptr);
    // Fractions are cut off, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives
    // 63. In the second particle 2 and 1000 end at 255, -1 and NaN at 0.
    const unsigned char colours[2][4] = {{255, 127, 0, 63}, {255, 0, 0, 255}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(bytes[16 * i + k], colours[i][k]) << k;
        float position[3];
        // Copying the bytes avoids reading floats through a pointer to unsigned char data.
        std::memcpy(position, bytes + 16 * i + 4, sizeof position);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(position[k], particles[i].position[k]);
    }
    EXPECT_EQ(context->calls.back(), "pointState.end");
    EXPECT_EQ(context->count("drawVertices(POINTS,0,2)"), 1);
    // The material and the point state stay in place after the draw, which is why they can be
    // checked here.
    EXPECT_EQ(context->getCurrentMaterial(), &sprite.getMaterial());
    EXPECT_FALSE(context->getPointState()->getSpriteMode());
    EXPECT_EQ(context->getPointState()->getSize(), 3.0f);
}

TEST_F(SpriteTest, APlainSpriteWritesPositionsOnlyAndRebindsItsBufferBeforeDrawing) {
    Sprite sprite(2.0f, false);
    std::vector<Particle> particles(3, at(0.5f, 0.25f, -1.0f, Quor::Vector4f()));
    sprite.draw(particles);
    // Three vertices of 12 bytes make 36, and the third one starts at byte 24.
    EXPECT_EQ(sprite.getVertexBuffer().getSize(), 36u);
    float last[3];
    std::memcpy(last, static_cast<const unsigned char*>(context->boundVertexData) + 24,
                sizeof last);
    EXPECT_EQ(last[0], 0.5f);
    EXPECT_EQ(last[2], -1.0f);
    // Bound once when made current for the write and once more for the draw.
    EXPECT_EQ(context->count("bindVertexBuffer"), 2);
    // Without four calls, end() - 4 would point before the start of the list, so the test must
    // stop here.
    ASSERT_GE(context->calls.size(), 4u);
    const std::vector<std::string> tail(context->calls.end() - 4, context->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"bindVertexBuffer", "pointState.begin",
                                              "drawVertices(POINTS,0,3)", "pointState.end"}));
    // Points are drawn straight from the vertices in order, so no index buffer may be left bound.
    EXPECT_EQ(context->getIndexBuffer(), nullptr);
}

TEST_F(SpriteTest, NothingIsDrawnForNoParticles) {
    Sprite sprite(3.0f, true);
    sprite.draw({});
    // Not even a material or buffer is bound, and building the sprite makes no context call
    // either.
    EXPECT_TRUE(context->calls.empty());
}

TEST_F(SpriteTest, ATextureTurnsOnPointSpritesAndDecidesOpacity) {
    struct Case {
        bool textured;
        const BlendFactor* destination;
        bool opaque;
    };
    // Opaque needs both a texture and a ZERO destination factor. The first row has the factor
    // without the texture, the last two have the texture with another factor.
    const Case cases[] = {
        {false, &BlendFactor::ZERO, false},
        {true, &BlendFactor::ZERO, true},
        {true, &BlendFactor::ONE_MINUS_SOURCE_ALPHA, false},
        {true, &BlendFactor::ONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination->getName() + (c.textured ? " textured" : ""));
        Sprite sprite(4.0f, true);
        if (c.textured)
            sprite.getMaterial().editLayer(0).setTexture(QuorTest::makeTestTexture());
        sprite.getMaterial().setBlendDestination(*c.destination);
        EXPECT_EQ(sprite.isOpaque(), c.opaque);
        sprite.draw({at(0.0f, 0.0f, 0.0f, Quor::Vector4f(1.0f, 1.0f, 1.0f, 1.0f))});
        // Sprite mode follows the texture alone: it is on in all three textured rows, whatever the
        // blend factor.
        EXPECT_EQ(context->getPointState()->getSpriteMode(), c.textured);
        context->useMaterial(nullptr); // unlock the sprite's material for the next case
    }
}
