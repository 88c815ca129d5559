// Text drawn through the OpenGL render context on a hidden window of SDL's offscreen
// driver, read back pixel by pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts/Font.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"

using namespace Quor;
using namespace Quor::Fonts;

namespace {

using Box = TBoundingBox<2, int>;

class TextGLTest : public ::testing::Test, protected QuorTest::GLWindow {
protected:
    static constexpr int W = 160;
    static constexpr int H = 64;

    void SetUp() override {
        ASSERT_TRUE(open(W, H));
        ASSERT_TRUE(context->getFontManager());
        // Pixel coordinates with y down, as the interface draws.
        Matrix44f projection = Matrix44f::identity();
        projection.at(0, 0) = 2.0f / W;
        projection.at(1, 1) = -2.0f / H;
        projection.at(0, 3) = -1.0f;
        projection.at(1, 3) = 1.0f;
        context->setMatrix(Graphics::MatrixMode::PROJECTION, projection);
        context->setMatrix(Graphics::MatrixMode::VIEW, Matrix44f::identity());
        context->clear();
    }

    void TearDown() override { close(); }

    FontManager& fonts() { return *context->getFontManager(); }

    // The colour of every pixel, rows from the top.
    static std::vector<unsigned char> readBack() { return QuorTest::readPixels(W, H, true); }

    QuorTest::FakeMessageBox messages;
};

} // namespace

TEST_F(TextGLTest, ALineOfTextLightsPixelsOnlyInsideItsMeasuredBox) {
    struct Case {
        const char* name;
        std::string text;
        bool tight;
    } cases[] = {
        {"plain", "Hello, World", false},
        {"tight", "Tight jq", true},
        {"high bytes", "\xC9t\xE9 \xC0\xFF", false},
    };
    int32_t id = -1;
    fonts().loadFont(id, FontKey("Verdana", 24));
    const FontMetrics& line = fonts().getFont(id).getVariant(0);
    for (const Case& c : cases) {
        context->clear();
        TextStyle style(id);
        style.setColor(1.0f, 0.0f, 0.0f);
        style.setTight(c.tight);
        const Vector2i at(10, 12);
        Box drawn;
        fonts().drawText(c.text, at, style, &drawn);
        ASSERT_TRUE(drawn.valid) << c.name;

        // drawText's box is the measured box moved to where the text went.
        Box measured;
        fonts().getTextBounds(c.text, style, measured);
        EXPECT_EQ(drawn.max[0] - drawn.min[0], measured.max[0] - measured.min[0]) << c.name;
        EXPECT_EQ(drawn.min[0], at[0]) << c.name; // the first image starts at x
        if (c.tight)
            EXPECT_EQ(drawn.min[1], at[1]) << c.name; // the glyphs' top at y
        else
            EXPECT_GE(drawn.min[1], at[1]) << c.name; // within the line, whose top is at y
        EXPECT_LE(drawn.max[1], at[1] + line.getHeight()) << c.name;

        const std::vector<unsigned char> pixels = readBack();
        Box lit;
        int outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const unsigned char* p = &pixels[static_cast<size_t>((y * W + x) * 4)];
                EXPECT_LE(p[1], 8) << c.name; // red text: no green, no blue
                EXPECT_LE(p[2], 8) << c.name;
                if (p[0] < 32)
                    continue;
                lit.include(Vector2i(x, y));
                outside += !(x >= drawn.min[0] && x < drawn.max[0] && y >= drawn.min[1] &&
                             y < drawn.max[1]);
            }
        EXPECT_EQ(outside, 0) << c.name;
        ASSERT_TRUE(lit.valid) << c.name << ": nothing was drawn";
        // The lit pixels reach near every edge of the box (coverage fades at the rims).
        EXPECT_LE(lit.min[0] - drawn.min[0], 1) << c.name;
        EXPECT_LE(drawn.max[0] - 1 - lit.max[0], 1) << c.name;
        EXPECT_LE(lit.min[1] - drawn.min[1], 1) << c.name;
        EXPECT_LE(drawn.max[1] - 1 - lit.max[1], 1) << c.name;
    }
    EXPECT_TRUE(messages.texts.empty());
}
