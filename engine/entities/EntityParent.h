// An entity that keeps children by handle.
#pragma once
#include "engine/entities/AbstractEntity.h"
#include "engine/entities/EntityHandle.h"
#include "engine/entities/Parent.h"

#include <cstdint>

namespace Quor::Entities {

class EntityParent : public virtual AbstractEntity, public virtual Parent {
public:
    virtual int32_t getChildCount() const = 0;
    virtual EntityHandle<Entity> getChild(int32_t index) const = 0;
    // Adds (or moves here) the entity the handle names; returns its index.
    virtual int32_t addChild(EntityHandle<Entity> child) = 0;
};

} // namespace Quor::Entities
