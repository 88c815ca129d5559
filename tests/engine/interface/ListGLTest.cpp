// A list box on a real OpenGL context (SDL's offscreen driver, software rendering): rows and
// text that reach past the view are cut at its edges by the scissor.
#include "engine/fonts/FontManager.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/Scrollbar.h"

#include "tests/support/FakeMessageBox.h"
#include "tests/support/GLPixels.h"
#include "tests/support/GLWindow.h"
#include "tests/support/InterfaceRenderContext.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;

class ListGLTest : public ::testing::Test, protected GLWindow {
protected:
    static constexpr int W = 200, H = 100;

    void SetUp() override {
        ASSERT_TRUE(open(W, H));
        int32_t font = -1;
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 18));
        desktop = Desktop::create(nullptr, nullptr, window.get());
        desktop->getDesktopWindow()->setBackgroundVisible(false);
    }
    void TearDown() override {
        desktop.reset();
        close();
    }

    FakeMessageBox messages;
    Quor::Std::Ref<Desktop> desktop;
};

TEST_F(ListGLTest, TextPastTheViewIsNotPainted) {
    auto* list = new ListBox(desktop.get());
    desktop->getDesktopWindow()->addControl(list);
    list->setFrameVisible(false);
    list->setBounds(rect(20, 20, 140, 70));
    for (int i = 0; i < 12; ++i)
        list->addItem(ListControl::Item("MMMMMMMMMMMMMMMM"));
    ASSERT_TRUE(list->getVerticalScrollbar()->isVisible());
    ASSERT_TRUE(list->getHorizontalScrollbar()->isVisible());
    const Quor::TBoundingBox<2, int> view = list->getViewBox(); // (20, 20)-(128, 58)
    ASSERT_EQ(view, rect(20, 20, 128, 58));

    glViewport(0, 0, W, H);
    context->clear();
    desktop->render();
    const std::vector<unsigned char> pixels = readPixels(W, H, true);
    auto lit = [&](int x, int y) {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * W + x) * 4];
        return p[0] > 0 || p[1] > 0 || p[2] > 0;
    };
    int inside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (view.contains(Vector2i(x, y))) {
                inside += lit(x, y) ? 1 : 0;
                continue;
            }
            // Outside the view only the bars may show, and only in their own colours:
            // nothing white, and nothing at all outside the list.
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * W + x) * 4];
            if (!list->getBounds().contains(Vector2i(x, y)))
                EXPECT_FALSE(lit(x, y)) << x << "," << y;
            else
                EXPECT_FALSE(p[0] > 200 && p[1] > 200) << x << "," << y;
        }
    }
    EXPECT_GT(inside, 200) << "the rows in view are drawn";
}

} // namespace
} // namespace QuorTest
