#include "engine/entities/DefaultEntityParent.h"

#include <algorithm>
#include <functional>

namespace Quor::Entities {

EntityHandle<Entity> DefaultEntityParent::getChild(int32_t index) const {
    return EntityHandle<Entity>(children_.at(static_cast<std::size_t>(index)));
}

int32_t DefaultEntityParent::addChild(EntityHandle<Entity> child) {
    Entity* entity = child.get();
    if (!entity)
        return -1;
    Parent* self = this;
    if (entity->getParent() != self) {
        if (Parent* old = entity->getParent())
            old->removeChild(entity);
        children_.push_back(entity->getId());
        entity->setParent(self, static_cast<int32_t>(children_.size()) - 1);
    }
    return entity->getIndexInParent();
}

// Removes slot index by moving the last child into it.
void DefaultEntityParent::dropSlot(std::size_t index) {
    if (children_.size() == 1) {
        children_.clear();
        return;
    }
    std::size_t last = children_.size() - 1;
    if (index != last) {
        children_[index] = children_[last];
        if (Entity* moved = resolveEntity(children_[index]))
            moved->setParent(this, static_cast<int32_t>(index));
    }
    children_.pop_back();
}

bool DefaultEntityParent::removeChild(Entity* entity) {
    Parent* self = this;
    if (!entity || entity->getParent() != self)
        return false;
    int32_t index = entity->getIndexInParent();
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        return false;
    if (resolveEntity(children_[static_cast<std::size_t>(index)]) != entity)
        return false;
    if (iterating_)
        pendingRemovals_.push_back(index);
    else
        dropSlot(static_cast<std::size_t>(index));
    entity->setParent(nullptr, -1);
    return true;
}

// Highest index first, so every pending index stays valid while the list shrinks.
void DefaultEntityParent::applyPendingRemovals() {
    std::sort(pendingRemovals_.begin(), pendingRemovals_.end(), std::greater<int32_t>());
    pendingRemovals_.erase(std::unique(pendingRemovals_.begin(), pendingRemovals_.end()),
                           pendingRemovals_.end());
    for (int32_t index : pendingRemovals_)
        if (static_cast<std::size_t>(index) < children_.size())
            dropSlot(static_cast<std::size_t>(index));
    pendingRemovals_.clear();
}

// The count is read again at every step, so children added during the pass are visited;
// a child removed earlier in the pass no longer has this parent and is passed over.
template <class Step>
void DefaultEntityParent::walkChildren(Step step) {
    bool outer = iterating_;
    iterating_ = true;
    Parent* self = this;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        uint32_t id = children_[i];
        if (id == INVALID_ENTITY_ID)
            continue;
        Entity* child = resolveEntity(id);
        if (!child || child->getParent() != self)
            continue;
        step(*child);
    }
    iterating_ = outer;
    if (!iterating_)
        applyPendingRemovals();
}

void DefaultEntityParent::preUpdateChildren() {
    walkChildren([](Entity& child) { child.callPreUpdate(); });
}

bool DefaultEntityParent::updateChildren() {
    walkChildren([](Entity& child) { child.callUpdate(); });
    return true;
}

void DefaultEntityParent::postUpdateChildren() {
    walkChildren([](Entity& child) { child.callPostUpdate(); });
}

void DefaultEntityParent::kill() {
    iterating_ = true; // the children's own removals only queue
    Parent* self = this;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Entity* child = resolveEntity(children_[i]);
        // A child that moved to another parent earlier in a running pass is not ours to end.
        if (child && child->getParent() == self)
            child->destroy();
        children_[i] = INVALID_ENTITY_ID;
    }
    children_.clear();
    pendingRemovals_.clear();
    iterating_ = false;
    AbstractEntity::kill();
}

} // namespace Quor::Entities
