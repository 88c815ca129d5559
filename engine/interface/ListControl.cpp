/*
 * Keeps the items in a vector and the selection as an index into it; appending and replacing leave
 * that index valid, so only clearing has to reset it.
 */
#include "engine/interface/ListControl.h"

namespace Quor::Interface {

int ListControl::addItem(const Item& item) {
    items_.push_back(item);
    return getItemCount() - 1;
}

void ListControl::setItem(int index, const Item& item) {
    if (static_cast<unsigned>(index) >= items_.size())
        return;
    items_[static_cast<size_t>(index)] = item;
}

void ListControl::clear() {
    // The store's own selection: a list that tells others of its selections does not here.
    ListControl::select(-1);
    items_.clear();
}

void ListControl::select(int index) {
    // The cast makes a negative index huge, so one comparison rejects both ends: with 3 items, 3
    // and -1 both store -1.
    selectedIndex_ = static_cast<unsigned>(index) >= items_.size() ? -1 : index;
}

const ListControl::Item* ListControl::getSelectedItem() const {
    // The pointer is into the vector's storage, so a later addItem may invalidate it.
    return selectedIndex_ == -1 ? nullptr : &items_[static_cast<size_t>(selectedIndex_)];
}

int ListControl::findItem(const std::string& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == text)
            return static_cast<int>(i);
    return -1;
}

int ListControl::findItemById(int id) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace Quor::Interface
