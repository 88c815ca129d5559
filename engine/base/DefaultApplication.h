// The application with the entity registry that turns ids into entities, the current game
// and the child storage of the entity tree's root.
#pragma once
#include "engine/base/Application.h"
#include "engine/entities/DefaultEntityParent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor::Base {

class DefaultApplication : public Application, public Entities::DefaultEntityParent {
public:
    // The slots an id can name: its low 16 bits.
    static constexpr uint32_t MAX_ENTITIES = 0x10000;
    static const char* const TOO_MANY_ENTITIES;

    explicit DefaultApplication(const std::string& name) : Application(name) {}

    Entities::Game* getGame() const override { return game_; }
    uint32_t getEntityCount() const override { return entityCount_; }
    Entities::Entity* findEntity(uint32_t id) const override;
    bool initialize() override { return true; }
    // Destroys every registered entity (repeating until none is left), clears the game.
    // Safe to run again: a second run finds nothing.
    bool shutdown() override;
    // An id that no entity had before: slot and generation, each slot counting its own
    // generations. Throws TOO_MANY_ENTITIES when every slot is in use or spent.
    uint32_t registerEntity(Entities::Entity* entity) override;
    bool unregisterEntity(uint32_t& id) override;

    // Stores the game when it differs from the current one; returns the previous game (which
    // the caller ends), or null when nothing changed.
    virtual Entities::Game* setGame(Entities::Game* game);

    void preUpdate() override { preUpdateChildren(); }
    bool update() override { return updateChildren(); }
    void postUpdate() override { postUpdateChildren(); }

    // Shuts down, is marked dead, then destroys its children.
    void kill() override;

private:
    struct Slot {
        Entities::Entity* entity; // null while the slot is free
        // The last id handed out from this slot, kept when the slot is freed so that a
        // reused slot never hands out an id it gave before.
        uint32_t id;
    };
    // The slot of the entity registered under exactly this id; null when none is.
    const Slot* find(uint32_t id) const;
    void release(uint32_t slot);

    uint32_t entityCount_ = 0;
    std::vector<Slot> table_;
    // Free slots with generations left, the last freed on top.
    std::vector<uint32_t> free_;
    Entities::Game* game_ = nullptr;
};

} // namespace Quor::Base
