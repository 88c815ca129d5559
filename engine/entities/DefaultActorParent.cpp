/*
 * Passes drawing and terrain placement down to the children that are actors; other entities among
 * them are passed over.
 */
#include "engine/entities/DefaultActorParent.h"

namespace Quor::Entities {

void DefaultActorParent::getChildTransform(uint32_t, Transform& out) const { out = Transform(); }

void DefaultActorParent::followTerrain(Geometry::HeightField& field, const Matrix34f& parentWorld) {
    Actor::followTerrain(field, parentWorld);
    if (!childrenFollowTerrain_ || getChildCount() == 0)
        return;
    Matrix34f mine;
    // Built after the actor has placed itself, so the children are set down relative to its new
    // transform, not the earlier one.
    getTransform().concatenate(mine, parentWorld);
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (Actor* child = EntityHandle<Actor>(getChild(i)).get())
            child->callFollowTerrain(field, mine);
}

void DefaultActorParent::renderChildren() {
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (Actor* child = EntityHandle<Actor>(getChild(i)).get())
            child->render();
}

} // namespace Quor::Entities
