#include "engine/base/UpdateList.h"

namespace Quor::Base {

UpdateList::~UpdateList() {
    for (const Entry& e : entries_)
        if (e.owned)
            delete e.member;
}

void UpdateList::add(Updatable* member, bool owned) { entries_.push_back({member, owned}); }

bool UpdateList::remove(Updatable* member) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->member == member) {
            bool owned = it->owned;
            entries_.erase(it);
            return owned;
        }
    }
    return false;
}

// Members must not change the list from inside a step; the index walk keeps a change from
// touching freed storage, but what a changed list steps is unspecified.
void UpdateList::update() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].member->update();
}

void UpdateList::render() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].member->render();
}

void UpdateList::postRender() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].member->postRender();
}

} // namespace Quor::Base
