// A registered entity: it gets its id from the application's registry when it is made and
// knows the parent that holds it and its position there.
#pragma once
#include "engine/entities/AbstractEntity.h"

#include <cstdint>

namespace Quor::Entities {

class Parent;

class Entity : public virtual AbstractEntity {
public:
    Entity();
    ~Entity() override;

    // Stores the index always; true when the parent changed.
    virtual bool setParent(Parent* parent, int32_t index);

    // Leaves the parent, leaves the registry (the id becomes the invalid id), dies.
    void kill() override;

    uint32_t getId() const override { return id_; }
    Parent* getParent() const { return parent_; }
    int32_t getIndexInParent() const { return index_; }

private:
    uint32_t id_ = INVALID_ENTITY_ID;
    Parent* parent_ = nullptr;
    int32_t index_ = -1;
};

} // namespace Quor::Entities
