// The drop-down on a running desktop: its label and arrow, the pop-up opened below it by a
// click and closed by a click, a chosen row, ENTER, ESCAPE or another window in front, and
// the selection it takes from the pop-up; the pop-up ends during the dispatch that closes it.
#include "engine/interface/DropDown.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/InteractionDialog.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/Window.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using K = Quor::Input::KeyEnumeration;
using Item = ListControl::Item;

// A window that writes down which of its controls told it of a change.
class Owner : public Window {
public:
    explicit Owner(Desktop* desktop) : Component(desktop), Window(desktop, false) {}
    void notify(Quor::Std::Subject* subject, int event) override {
        if (event == EVENT_CHANGED)
            changes.push_back(dynamic_cast<Component*>(subject)->getId());
        Window::notify(subject, event);
    }
    std::vector<int> changes;
};

class DropDownTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        int32_t font = -1;
        context->getFontManager()->loadFont(font, Quor::Fonts::FontKey("Verdana", 12));
        owner = new Owner(desktop);
        owner->setBounds(rect(100, 100, 500, 400));
        root().addChild(owner, ParentWindow::FRONT);
        drop = new DropDown(desktop);
        drop->setId(42);
        drop->setBounds(rect(20, 30, 220, 50));
        owner->addControl(drop);
        for (const char* text : {"Easy", "Medium", "Hard"})
            drop->addItem(Item(text));
        frame();
    }
    void clickLabel() { click(100 + 20 + 50, 100 + 30 + 10); }
    void clickArrow() { click(100 + 20 + 190, 100 + 30 + 10); }
    // The pop-up's row in the desktop.
    void clickRow(int row) {
        ListBox* list = drop->getPopupList();
        ASSERT_NE(list, nullptr);
        const int height = list->getRowHeight();
        click(100 + 20 + 50, 100 + 50 + row * height + height / 2);
    }
    InteractionDialog* popup() const {
        return drop->getPopupList()
                   ? dynamic_cast<InteractionDialog*>(drop->getPopupList()->getParent())
                   : nullptr;
    }
    std::string label() const { return drop->getLabel()->getCurrentText(); }

    Owner* owner = nullptr;
    DropDown* drop = nullptr;
};

TEST_F(DropDownTest, TheLabelTakesTheRestBesideTheSquareArrowButton) {
    Control* label = drop->findControl(DropDown::LABEL_ID);
    Control* arrow = drop->findControl(DropDown::BUTTON_ID);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(label->getBounds(), rect(0, 0, 180, 20));
    EXPECT_EQ(arrow->getBounds(), rect(180, 0, 200, 20));

    // The arrow points down from the button's third of its height, white, grey while
    // disabled: A = (180 + 40/6, 0 + 40/6), B = A + (20/6, 20/3), C = A + (20/3, 0).
    auto arrowDraw = [&]() -> const InterfaceRenderContext::Draw* {
        for (const auto& d : context->draws)
            if (d.mode == "TRIANGLES" && d.count == 3)
                return &d;
        return nullptr;
    };
    draw();
    const auto* d = arrowDraw();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->vertices,
              (std::vector<Vector2f>{Vector2f(186, 6), Vector2f(189, 12), Vector2f(192, 6)}));
    EXPECT_EQ(d->colour, Vector4f(1, 1, 1, 1));
    EXPECT_GT(signedArea(d->window[0], d->window[1], d->window[2]), 0.0f)
        << "counter-clockwise on the screen, or culled";
    drop->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(arrow->isEnabled());
    draw();
    EXPECT_EQ(arrowDraw()->colour, Vector4f(0.25f, 0.25f, 0.25f, 1));

    // A narrow drop-down is all button.
    drop->setBounds(rect(20, 30, 30, 50));
    EXPECT_EQ(arrow->getBounds(), rect(0, 0, 10, 20));
}

TEST_F(DropDownTest, ASelectionShowsInTheLabelAndIsToldToTheParent) {
    drop->select(1);
    EXPECT_EQ(label(), "Medium");
    EXPECT_EQ(owner->changes, (std::vector<int>{42}));
    drop->select(1); // the same: nothing
    EXPECT_EQ(owner->changes.size(), 1u);
    drop->setItem(1, Item("Normal"));
    EXPECT_EQ(label(), "Normal");
    drop->setItem(0, Item("Simple"));
    EXPECT_EQ(label(), "Normal");
    drop->select(7);
    EXPECT_EQ(drop->getSelectedIndex(), -1);
    EXPECT_EQ(label(), "");
    EXPECT_EQ(owner->changes.size(), 2u);

    // The store's own operations leave the label and the parent alone.
    drop->select(2);
    owner->changes.clear();
    drop->ListControl::select(0);
    drop->clear();
    EXPECT_EQ(drop->getItemCount(), 0);
    EXPECT_EQ(drop->getSelectedIndex(), -1);
    EXPECT_EQ(label(), "Hard");
    EXPECT_TRUE(owner->changes.empty());
}

TEST_F(DropDownTest, AClickOpensThePopUpBelowWithTheItemsAndASecondClickClosesIt) {
    drop->select(1);
    owner->changes.clear();
    clickLabel();
    ASSERT_TRUE(drop->isOpen());
    InteractionDialog* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(root().getChildWindows().front(), p) << "in front of the owner";
    EXPECT_EQ(p->getBounds(), rect(120, 150, 320, 250));
    EXPECT_TRUE(p->isCloseOnDeactivate());
    EXPECT_FALSE(p->isFrameOnTop());
    ListBox* list = drop->getPopupList();
    EXPECT_EQ(list->getId(), DropDown::LIST_ID);
    EXPECT_EQ(list->getBounds(), rect(0, 0, 200, 100));
    EXPECT_TRUE(list->isCloseParentOnSelect());
    EXPECT_TRUE(list->isHighlightHover());
    EXPECT_TRUE(list->isNotifyOnReselect());
    ASSERT_EQ(list->getItemCount(), 3);
    EXPECT_EQ(list->getItem(2).text, "Hard");
    EXPECT_EQ(list->getSelectedIndex(), 1);

    // The second click lands on the owner behind, which comes forward: the pop-up closes.
    clickArrow();
    EXPECT_FALSE(drop->isOpen());
    EXPECT_EQ(root().getChildWindows().size(), 1u);
    EXPECT_EQ(drop->getSelectedIndex(), 1);
    EXPECT_TRUE(owner->changes.empty());

    // The arrow opens it as well, on its press.
    mouse(100 + 20 + 190, 100 + 30 + 10);
    button(0, true);
    frame();
    EXPECT_TRUE(drop->isOpen());
    button(0, false);
    frame();
    EXPECT_TRUE(drop->isOpen());
}

TEST_F(DropDownTest, AChosenRowClosesThePopUpAndIsSelected) {
    drop->select(0);
    owner->changes.clear();
    DeletionLog ended;
    clickLabel();
    popup()->setId(77);
    popup()->attach(&ended);
    clickRow(2);
    EXPECT_FALSE(drop->isOpen());
    EXPECT_EQ(ended.ids, (std::vector<int>{77}));
    EXPECT_EQ(drop->getSelectedIndex(), 2);
    EXPECT_EQ(label(), "Hard");
    EXPECT_EQ(owner->changes, (std::vector<int>{42}));
    frame();

    // The row already selected closes it too, and changes nothing.
    clickLabel();
    clickRow(2);
    EXPECT_FALSE(drop->isOpen());
    EXPECT_EQ(drop->getSelectedIndex(), 2);
    EXPECT_EQ(owner->changes.size(), 1u);
    // Below the rows nothing is chosen: the pop-up stays.
    clickLabel();
    clickRow(4);
    EXPECT_TRUE(drop->isOpen());
}

TEST_F(DropDownTest, EscapeAndEnterCloseThePopUpAndKeepTheSelection) {
    struct Row {
        const K* key;
        int selected;
    };
    for (const Row& r : {Row{&K::ESCAPE, -1}, Row{&K::ENTER, -1}, Row{&K::ESCAPE, 1}}) {
        if (r.selected >= 0)
            drop->select(r.selected);
        clickLabel();
        ASSERT_TRUE(drop->isOpen()) << r.key->getName();
        EXPECT_EQ(drop->getPopupList()->getSelectedIndex(), r.selected);
        // The row under the mouse is only highlighted.
        mouse(100 + 20 + 50, 100 + 50 + drop->getPopupList()->getRowHeight() * 2 + 2);
        frame();
        tap({r.key});
        EXPECT_FALSE(drop->isOpen()) << r.key->getName();
        EXPECT_EQ(drop->getSelectedIndex(), r.selected) << r.key->getName();
        EXPECT_EQ(label(), r.selected < 0 ? "" : "Medium") << r.key->getName();
    }
}

TEST_F(DropDownTest, ADisabledDropDownClosesItsPopUpWithoutTakingARow) {
    clickLabel();
    ASSERT_TRUE(drop->isOpen());
    drop->getPopupList()->select(2);
    drop->setEnabled(false);
    EXPECT_FALSE(drop->isOpen());
    EXPECT_EQ(root().getChildWindows().size(), 1u);
    EXPECT_EQ(drop->getSelectedIndex(), -1);
    frame();
}

TEST_F(DropDownTest, WithoutAWindowInAParentWindowNothingOpens) {
    auto* bare = new DropDown(desktop);
    bare->setBounds(rect(600, 500, 700, 520));
    root().addControl(bare);
    frame();
    click(620, 510);
    EXPECT_FALSE(bare->isOpen());
    EXPECT_EQ(root().getChildWindows().size(), 1u);
}

TEST_F(DropDownTest, ADropDownThatEndsWhileOpenLeavesThePopUpToCloseByItself) {
    clickLabel();
    InteractionDialog* p = popup();
    ASSERT_NE(p, nullptr);
    drop->destroy();
    EXPECT_EQ(root().getChildWindows().front(), p);
    // A row chosen now closes the pop-up and tells no dead drop-down.
    click(100 + 20 + 50, 100 + 50 + 3);
    EXPECT_EQ(root().getChildWindows().size(), 1u);
    frame();
}

} // namespace
} // namespace QuorTest
