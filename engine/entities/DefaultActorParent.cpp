#include "engine/entities/DefaultActorParent.h"

namespace Quor::Entities {

void DefaultActorParent::getChildTransform(uint32_t, Transform& out) const {
    out = Transform();
}

void DefaultActorParent::renderChildren() {
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (Actor* child = EntityHandle<Actor>(getChild(i)).get())
            child->render();
}

} // namespace Quor::Entities
