// Lists: the item store and its selection, and the list box on a running desktop: its
// content size, the rows drawn at a scroll position with the highlighted one, and selecting
// by click, also from a list that closes its parent window on the choice.
#include "engine/fonts/FontManager.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/Scrollbar.h"
#include "engine/interface/Window.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

#include <map>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Item = ListControl::Item;

TEST(ListControlTest, ItemsAreFoundByTextOrIdAndOnlyAnExistingOneIsSelected) {
    ListControl list;
    EXPECT_EQ(list.addItem(Item("Easy")), 0);
    EXPECT_EQ(list.addItem(Item("Hard", 7)), 1);
    EXPECT_EQ(list.addItem(Item("Easy", 7)), 2);
    EXPECT_EQ(list.getItem(0).id, -1);
    EXPECT_EQ(list.findItem("Easy"), 0);
    EXPECT_EQ(list.findItemById(7), 1);
    EXPECT_EQ(list.findItem("Medium"), -1);
    EXPECT_EQ(list.findItemById(8), -1);

    struct Row {
        int index, selected;
    };
    for (const Row& r : {Row{1, 1}, Row{5, -1}, Row{2, 2}, Row{3, -1}, Row{-2, -1}, Row{0, 0}}) {
        list.select(r.index);
        EXPECT_EQ(list.getSelectedIndex(), r.selected) << r.index;
    }
    EXPECT_EQ(list.getSelectedItem()->text, "Easy");

    list.setItem(0, Item("Medium", 3));
    EXPECT_EQ(list.getItem(0).text, "Medium");
    EXPECT_EQ(list.getItem(0).id, 3);
    // An index past the end is refused, not written.
    list.setItem(3, Item("Beyond"));
    list.setItem(-1, Item("Before"));
    EXPECT_EQ(list.getItemCount(), 3);
    EXPECT_EQ(list.findItem("Beyond"), -1);

    list.clear();
    EXPECT_EQ(list.getItemCount(), 0);
    EXPECT_EQ(list.getSelectedIndex(), -1);
    EXPECT_EQ(list.getSelectedItem(), nullptr);
}

class ListBoxTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 12));
        engine->getInterfaceSubsystem()->setDefaultFont(font);
        window = new Window(desktop, false);
        window->setBounds(rect(100, 100, 400, 400));
        root().addChild(window, ParentWindow::FRONT);
        list = new ListBox(desktop);
        window->addControl(list);
        list->setBounds(rect(10, 10, 210, 110));
        list->attach(&changes);
        rowHeight = list->getRowHeight();
        ASSERT_GT(rowHeight, 5);
    }
    // Rows "M", "MM", "MMM", ...: the glyphs of a row tell which row it is.
    void fill(int count) {
        for (int i = 0; i < count; ++i)
            list->addItem(Item(std::string(static_cast<size_t>(i + 1), 'M')));
    }
    // The desktop point over the middle of a row, at no scroll.
    Vector2i rowPoint(int row) const {
        return Vector2i(100 + 10 + 20, 100 + 10 + row * rowHeight + rowHeight / 2);
    }
    void click(const Vector2i& at) { InterfaceEngineTest::click(at[0], at[1]); }

    struct Row {
        int glyphs = 0;
        float y = 0;
        Vector4f colour;
    };
    // The top of a text's glyphs.
    static float topOf(const InterfaceRenderContext::Draw& d) {
        float top = d.vertices.front()[1];
        for (const Vector2f& v : d.vertices)
            top = std::min(top, v[1]);
        return top;
    }
    // The rows drawn by the last draws: each row's text is one strip of glyphs.
    std::vector<Row> drawnRows() const {
        std::vector<Row> rows;
        for (const auto& d : context->draws)
            if (glyphQuads(d) > 0)
                rows.push_back(Row{glyphQuads(d), topOf(d), d.colour});
        return rows;
    }
    // Where the glyphs of a row drawn with its pen at y stand.
    float glyphY(int penY) {
        context->draws.clear();
        context->getFontManager()->drawText("M", Vector2i(0, penY), Quor::Fonts::TextStyle());
        return topOf(context->draws.back());
    }

    int32_t font = -1;
    Window* window = nullptr;
    ListBox* list = nullptr;
    ChangeCount changes;
    int rowHeight = 0;
};

TEST_F(ListBoxTest, TheContentIsTheWidestItemByOneRowAnItem) {
    EXPECT_EQ(list->getContentSize(), Vector2i(0, 0));
    EXPECT_FALSE(list->getVerticalScrollbar()->isVisible());
    EXPECT_FALSE(list->getHorizontalScrollbar()->isVisible());

    fill(3);
    TBoundingBox<2, int> widest;
    context->getFontManager()->getTextBounds("MMM", Quor::Fonts::TextStyle(), widest);
    EXPECT_EQ(list->getContentSize(), Vector2i(widest.max[0] - widest.min[0], 3 * rowHeight));

    fill(20);
    EXPECT_EQ(list->getContentSize()[1], 23 * rowHeight);
    EXPECT_TRUE(list->getVerticalScrollbar()->isVisible());
    // Replacing an item does not measure again.
    list->setItem(0, Item(std::string(40, 'M')));
    EXPECT_EQ(list->getContentSize()[1], 23 * rowHeight);

    list->clear();
    EXPECT_EQ(list->getContentSize(), Vector2i(0, 0));
    EXPECT_FALSE(list->getVerticalScrollbar()->isVisible());
}

TEST_F(ListBoxTest, RowsAreDrawnFromTheFirstOneInViewWithTheSelectedOneHighlighted) {
    fill(30);
    list->select(2);
    // Scrolled by one row and 5 pixels: row 1 starts 5 pixels above the top.
    const Vector2i scroll(0, -(rowHeight + 5));
    const float top = glyphY(-5);
    context->draws.clear();
    list->renderScrolled(scroll, list->getViewBox());

    const int height = 100;
    const int visible = (height + 5 + rowHeight - 1) / rowHeight; // rows reaching into the list
    const std::vector<Row> rows = drawnRows();
    ASSERT_EQ(static_cast<int>(rows.size()), visible);
    for (int i = 0; i < visible; ++i) {
        EXPECT_EQ(rows[i].glyphs, i + 2) << i; // row 1 is "MM"
        EXPECT_EQ(rows[i].y, top + static_cast<float>(i * rowHeight)) << i;
        EXPECT_EQ(rows[i].colour, i + 1 == 2 ? Vector4f(0, 0, 0, 1) : Vector4f(1, 1, 1, 1)) << i;
    }
    // The white bar lies under row 2 and spans the list's width.
    int quads = 0;
    for (const auto& d : context->draws) {
        if (d.mode != "TRIANGLES")
            continue;
        ++quads;
        EXPECT_EQ(d.colour, Vector4f(1, 1, 1, 1));
        EXPECT_EQ(d.vertices.size(), 6u);
        float right = 0, bottom = 0;
        for (const Vector2f& v : d.vertices) {
            right = std::max(right, v[0]);
            bottom = std::max(bottom, v[1]);
        }
        EXPECT_EQ(right, 200.0f);
        EXPECT_EQ(bottom, static_cast<float>(rowHeight));
        // At row 2's pen, half a pixel up and left as every fill.
        EXPECT_EQ(d.view.at(0, 3), -0.5f);
        EXPECT_EQ(d.view.at(1, 3), static_cast<float>(-5 + rowHeight) - 0.5f);
    }
    EXPECT_EQ(quads, 1);
}

TEST_F(ListBoxTest, AHoveredRowIsHighlightedUntilAnotherIsHovered) {
    fill(4);
    list->select(0);
    list->setHighlightHover(true);
    mouse(rowPoint(2)[0], rowPoint(2)[1]);
    frame();
    EXPECT_EQ(list->getHoverRow(), 2);
    // Off the list the hovered row stays.
    mouse(50, 50);
    frame();
    EXPECT_EQ(list->getHoverRow(), 2);
    draw();
    const std::vector<Row> rows = drawnRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].colour, Vector4f(1, 1, 1, 1));
    EXPECT_EQ(rows[2].colour, Vector4f(0, 0, 0, 1));
    // Below the last item there is no row, yet the row under the mouse is remembered.
    mouse(rowPoint(5)[0], rowPoint(5)[1]);
    frame();
    EXPECT_EQ(list->getHoverRow(), 5);
}

TEST_F(ListBoxTest, ALeftPressOnARowSelectsItOnce) {
    fill(4);
    struct Step {
        int row;
        bool reselect;
        int selected, changes;
    };
    const Step steps[] = {
        {1, false, 1, 1}, {1, false, 1, 0}, // the selected row again: nothing
        {6, false, 1, 0},                   // below the items: nothing
        {3, false, 3, 1}, {3, true, 3, 1},  // with reselecting, the same row counts again
    };
    for (const Step& s : steps) {
        list->setNotifyOnReselect(s.reselect);
        const int before = changes.changes;
        click(rowPoint(s.row));
        EXPECT_EQ(list->getSelectedIndex(), s.selected) << s.row;
        EXPECT_EQ(changes.changes - before, s.changes) << s.row;
    }
    // The right button selects nothing.
    mouse(rowPoint(0)[0], rowPoint(0)[1]);
    button(1, true);
    frame();
    button(1, false);
    frame();
    EXPECT_EQ(list->getSelectedIndex(), 3);
}

TEST_F(ListBoxTest, AChoiceClosesTheParentThatAsksForIt) {
    fill(4);
    list->setCloseParentOnSelect(true);
    DeletionLog deleted;
    window->setId(55);
    list->setId(56);
    window->attach(&deleted);
    list->attach(&deleted);
    click(rowPoint(2));
    EXPECT_EQ(changes.changes, 1);
    EXPECT_EQ(deleted.ids, (std::vector<int>{55, 56}));
    EXPECT_TRUE(root().getChildWindows().empty());
    frame(); // nothing of the window is touched again
}

} // namespace
} // namespace QuorTest
