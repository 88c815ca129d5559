// Whatever holds entities as children.
#pragma once

namespace Quor::Entities {

class Entity;

class Parent {
public:
    virtual ~Parent() = default;
    // Whether the entity was this parent's child and is now removed (or queued for removal
    // at the end of the pass that is walking the children).
    virtual bool removeChild(Entity* entity) = 0;
};

} // namespace Quor::Entities
