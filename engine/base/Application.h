// The application: the root of the entity tree and the engine's partner for the whole run.
// The engine makes it after the subsystems, advances its clock every frame, runs the three
// entity passes on it and shuts it down first.
#pragma once
#include "engine/base/GameClock.h"
#include "engine/entities/EntityParent.h"

#include <cstdint>
#include <string>

namespace Quor::Entities {
class Entity;
class Game;
} // namespace Quor::Entities

namespace Quor::Base {

class Application : public virtual Entities::EntityParent {
public:
    explicit Application(const std::string& name) : name_(name) {}

    const std::string& getName() const { return name_; }

    virtual Entities::Game* getGame() const = 0;
    virtual uint32_t getEntityCount() const = 0;
    // The entity registered under exactly this id; null for the invalid id, a stale id or an
    // id that was never handed out.
    virtual Entities::Entity* findEntity(uint32_t id) const = 0;
    virtual GameClock& getClock() { return clock_; }
    virtual bool initialize() = 0;
    virtual bool shutdown() = 0;
    // Saves what the user would lose when the program ends without its shut-down (its display
    // went away, and the end comes from inside a call to it): no window, display or GL may be
    // touched. Nothing to save here.
    virtual void saveBeforeAbruptEnd() {}
    // The application's clock, then the current game's, by the same seconds.
    virtual void advanceTime(float seconds);
    virtual uint32_t registerEntity(Entities::Entity* entity) = 0;
    // Frees the id's slot and sets the caller's id to the invalid id; false (and nothing
    // changed) when the id names no registered entity.
    virtual bool unregisterEntity(uint32_t& id) = 0;

private:
    std::string name_;
    GameClock clock_;
};

} // namespace Quor::Base
