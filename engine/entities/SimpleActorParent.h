// An actor parent that takes children by handle.
#pragma once
#include "engine/entities/ActorParent.h"

#include <cstdint>

namespace Quor::Entities {

class SimpleActorParent : public ActorParent {
public:
    // Makes the entity a child of this parent; its index, or -1 when it can't be.
    virtual int32_t addChild(EntityHandle<Entity> child) = 0;
};

} // namespace Quor::Entities
