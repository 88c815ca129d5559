// The standard actor parent: its children kept in the entity tree's child storage, each
// placed in the parent's own frame, drawn in index order and set down on the terrain with it.
#pragma once
#include "engine/entities/DefaultEntityParent.h"
#include "engine/entities/SimpleActorParent.h"

#include <cstdint>

namespace Quor::Entities {

class DefaultActorParent : public virtual SimpleActorParent, public DefaultEntityParent {
public:
    int32_t getChildCount() const override { return DefaultEntityParent::getChildCount(); }
    EntityHandle<Entity> getChild(int32_t index) const override {
        return DefaultEntityParent::getChild(index);
    }
    int32_t addChild(EntityHandle<Entity> child) override {
        return DefaultEntityParent::addChild(child);
    }
    bool removeChild(Entity* entity) override { return DefaultEntityParent::removeChild(entity); }
    // Always the identity: children sit in this actor's own frame.
    void getChildTransform(uint32_t childId, Transform& out) const override;

    void renderContents() override { renderChildren(); }
    // render on every child actor, in index order.
    void renderChildren();
    // Places itself, then (unless switched off) every child that follows the terrain.
    void followTerrain(Geometry::HeightField& field, const Matrix34f& parentWorld) override;
    void setChildrenFollowTerrain(bool follow) { childrenFollowTerrain_ = follow; }
    bool getChildrenFollowTerrain() const { return childrenFollowTerrain_; }

    void preUpdate() override {
        Actor::preUpdate();
        preUpdateChildren();
    }
    bool update() override { return updateChildren(); }
    void postUpdate() override { postUpdateChildren(); }
    void onEnable() override {}
    void onDisable() override {}
    // The children are destroyed, then this entity leaves its parent and the registry.
    void kill() override {
        DefaultEntityParent::kill();
        Entity::kill();
    }

private:
    bool childrenFollowTerrain_ = true;
};

} // namespace Quor::Entities
