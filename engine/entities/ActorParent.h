// An actor whose children are actors. A parent may place each child in a frame of its own
// (a construct actor carries its children on the construct's nodes); that per-child
// placement sits between the parent's placement and the child's.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/entities/EntityHandle.h"
#include "engine/entities/Parent.h"
#include "engine/math/Transform.h"

#include <cstdint>

namespace Quor::Entities {

class ActorParent : public Actor, public virtual Parent {
public:
    virtual int32_t getChildCount() const = 0;
    virtual EntityHandle<Entity> getChild(int32_t index) const = 0;
    // The frame this parent gives the child with that id, in the parent's own space.
    virtual void getChildTransform(uint32_t childId, Transform& out) const = 0;
    using Actor::setParent;
};

} // namespace Quor::Entities
