// A game that keeps its children in the entity tree's child storage and draws its current
// level as the background scene.
#pragma once
#include "engine/entities/DefaultEntityParent.h"
#include "engine/entities/EntityHandle.h"
#include "engine/entities/Game.h"

namespace Quor::Entities {

class DefaultGame : public Game, public DefaultEntityParent {
public:
    // The application is not owned.
    explicit DefaultGame(Base::Application* application) : application_(application) {}

    Base::Application* getApplication() const override { return application_; }
    // The current level; null when none is set or it has gone.
    Level* getLevel() const override;

    // The level's render, when there is a level.
    virtual void renderLevel();
    // The level is neither added as a child nor owned.
    virtual void setLevel(Level* level);
    virtual bool begin() { return true; }
    virtual bool end() {
        setLevel(nullptr);
        return true;
    }

    void preUpdate() override { preUpdateChildren(); }
    bool update() override { return updateChildren(); }
    void postUpdate() override { postUpdateChildren(); }
    // The children are destroyed, then this entity leaves its parent and the registry.
    void kill() override {
        DefaultEntityParent::kill();
        Entity::kill();
    }

private:
    Base::Application* application_;
    // Held by handle, so that a level ended elsewhere is never drawn.
    EntityHandle<Level> level_;
};

} // namespace Quor::Entities
