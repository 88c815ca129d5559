// An entity named by its id instead of a pointer: resolving it finds the entity only while
// it lives and only when it is of the class asked for, so a handle never dangles.
#pragma once
#include "engine/entities/AbstractEntity.h"
#include "engine/entities/Entity.h"

#include <cstdint>

namespace Quor::Entities {

// The entity registered under exactly this id, through the engine; null when none.
Entity* resolveEntity(uint32_t id);

template <class T>
class EntityHandle {
public:
    EntityHandle() = default;
    explicit EntityHandle(uint32_t id) : id_(id) {}
    EntityHandle(const AbstractEntity* entity)
        : id_(entity ? entity->getId() : INVALID_ENTITY_ID) {}
    template <class U>
    EntityHandle(const EntityHandle<U>& other) : id_(other.getId()) {}

    uint32_t getId() const { return id_; }

    T* get() const {
        if (id_ == INVALID_ENTITY_ID)
            return nullptr;
        return dynamic_cast<T*>(resolveEntity(id_));
    }

    // Destroys the entity when it is found; the handle is invalid afterwards either way.
    void destroy() {
        if (T* entity = get())
            static_cast<AbstractEntity*>(entity)->destroy();
        id_ = INVALID_ENTITY_ID;
    }

    template <class U>
    bool operator==(const EntityHandle<U>& other) const {
        return id_ == other.getId();
    }
    template <class U>
    bool operator!=(const EntityHandle<U>& other) const {
        return id_ != other.getId();
    }

private:
    uint32_t id_ = INVALID_ENTITY_ID;
};

} // namespace Quor::Entities
