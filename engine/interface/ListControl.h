// The item store that the list widgets share: items {id, text} in order and the index of
// the selected one (-1 for none). Selecting from code tells nobody.
#pragma once
#include <string>
#include <vector>

namespace Quor::Interface {

class ListControl {
public:
    struct Item {
        // An item made from its text alone has the id -1.
        Item(std::string itemText, int itemId = -1) : id(itemId), text(std::move(itemText)) {}
        int id;
        std::string text;
    };

    virtual ~ListControl() = default;

    // ---- Virtual operations.

    // Appends; the new item's index.
    virtual int addItem(const Item& item);
    // Replaces the item at the index; an index that holds no item changes nothing.
    virtual void setItem(int index, const Item& item);
    // Nothing selected (as the store records it, whatever select a list adds), then no
    // items.
    virtual void clear();
    // An index that holds no item (any negative one too) selects nothing.
    virtual void select(int index);

    // ---- The rest.

    int getItemCount() const { return static_cast<int>(items_.size()); }
    // std::out_of_range for an index that holds no item.
    const Item& getItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<Item>& getItems() const { return items_; }
    int getSelectedIndex() const { return selectedIndex_; }
    // None while nothing is selected.
    const Item* getSelectedItem() const;
    // The index of the first item with the text or the id, or -1.
    int findItem(const std::string& text) const;
    int findItemById(int id) const;

private:
    std::vector<Item> items_;
    int selectedIndex_ = -1;
};

} // namespace Quor::Interface
