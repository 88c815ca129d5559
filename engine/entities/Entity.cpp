#include "engine/entities/Entity.h"

#include "engine/base/Application.h"
#include "engine/base/Engine.h"
#include "engine/entities/Parent.h"

namespace Quor::Entities {

namespace {

Base::Application* registry() {
    Engine* engine = Engine::getInstance();
    return engine ? engine->getApplication() : nullptr;
}

} // namespace

Entity::Entity() {
    Base::Application* app = registry();
    id_ = app ? app->registerEntity(this) : INVALID_ENTITY_ID;
}

// An entity deleted without being killed (a derived constructor that threw, an owner that
// deleted it directly) must not stay in the registry, or its id would find freed memory.
Entity::~Entity() {
    if (id_ == INVALID_ENTITY_ID)
        return;
    if (Base::Application* app = registry())
        app->unregisterEntity(id_);
}

bool Entity::setParent(Parent* parent, int32_t index) {
    index_ = index;
    if (parent == parent_)
        return false;
    parent_ = parent;
    return true;
}

void Entity::kill() {
    if (parent_)
        parent_->removeChild(this);
    if (Base::Application* app = registry())
        app->unregisterEntity(id_);
    id_ = INVALID_ENTITY_ID;
    AbstractEntity::kill();
}

} // namespace Quor::Entities
