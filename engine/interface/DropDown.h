// The selected item's text with an arrow button beside it; a click on either opens a pop-up
// below it with a list of the items, and the pop-up's end (a chosen row, a second click,
// ENTER or ESCAPE, another window in front) selects whatever row its list then holds. A
// selection tells the parent container directly, even one made by code.
#pragma once
#include "engine/interface/CompositeControl.h"
#include "engine/interface/ListControl.h"

namespace Quor::Interface {

class ListBox;
class StaticText;

class DropDown : public CompositeControl, public ListControl {
public:
    // The children's ids; the pop-up's list has the last one.
    enum : int { LABEL_ID = 7777, BUTTON_ID = 7778, LIST_ID = 7779 };
    // The pop-up's height.
    static constexpr int POPUP_HEIGHT = 100;

    explicit DropDown(Desktop* desktop);

    // ---- The drop-down's own selection.

    // A new index is recorded, shown in the label and told to the parent container.
    // Adding and clearing items are the store's: the label keeps its text until the next
    // selection.
    void select(int index) override;
    // The label follows when the item is the selected one.
    void setItem(int index, const Item& item) override;

    // ---- Overrides.

    // The label and the button open and close the pop-up; the end of the pop-up's list
    // selects its row.
    void notify(Std::Subject* subject, int event) override;
    // The children follow, and an open pop-up closes.
    void onEnabledChanged() override;
    // The button is the square at the right end, the label takes the rest.
    void onBoundsChanged() override;

    // ---- The rest.

    bool isOpen() const { return popupList_ != nullptr; }
    // The open pop-up's list; none while closed.
    ListBox* getPopupList() const { return popupList_; }
    StaticText* getLabel() const;

private:
    void open();
    void close();

    ListBox* popupList_ = nullptr;
};

} // namespace Quor::Interface
