// The standard child storage: children kept as ids in index order, the three passes over
// them, and removals asked for while a pass walks them deferred to the end of that pass.
#pragma once
#include "engine/entities/EntityParent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor::Entities {

class DefaultEntityParent : public virtual EntityParent {
public:
    int32_t getChildCount() const override { return static_cast<int32_t>(children_.size()); }
    EntityHandle<Entity> getChild(int32_t index) const override;
    int32_t addChild(EntityHandle<Entity> child) override;
    bool removeChild(Entity* entity) override;

    void preUpdateChildren();
    bool updateChildren();
    void postUpdateChildren();

    // Destroys the children, then marks this entity dead.
    void kill() override;

private:
    template <class Step>
    void walkChildren(Step step);
    void dropSlot(std::size_t index);
    void applyPendingRemovals();

    std::vector<uint32_t> children_;
    // Slots of children removed during a pass; kept with its room between passes.
    std::vector<int32_t> pendingRemovals_;
    bool iterating_ = false;
};

} // namespace Quor::Entities
