// Forwards each per-frame step to its members in the order they were added. Members added
// as owned are deleted with the list; the others must outlive their membership.
#pragma once
#include "engine/base/Updatable.h"

#include <cstddef>
#include <vector>

namespace Quor::Base {

class UpdateList : public virtual Updatable {
public:
    UpdateList() = default;
    ~UpdateList() override;
    UpdateList(const UpdateList&) = delete;
    UpdateList& operator=(const UpdateList&) = delete;

    // Appends; the same member may be added twice and is then stepped twice.
    void add(Updatable* member, bool owned);
    // Takes out the first entry with this member without deleting it and returns its owned
    // flag; false when the member is not in the list.
    bool remove(Updatable* member);

    void update() override;
    void render() override;
    void postRender() override;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Updatable* member;
        bool owned;
    };
    std::vector<Entry> entries_;
};

} // namespace Quor::Base
