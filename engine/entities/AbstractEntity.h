// The virtual base of every entity: the enabled and dead flags, and the three per-frame
// passes with the guarded entries through which every pass reaches an entity.
#pragma once
#include <cstdint>

namespace Quor::Entities {

// The id that names no entity.
constexpr uint32_t INVALID_ENTITY_ID = 0xFFFFFFFFu;

class AbstractEntity {
public:
    AbstractEntity() = default;
    virtual ~AbstractEntity() = default;
    AbstractEntity(const AbstractEntity&) = delete;
    AbstractEntity& operator=(const AbstractEntity&) = delete;

    virtual void kill() { dead_ = true; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void preUpdate() {}
    virtual bool update() { return true; }
    virtual void postUpdate() {}

    // The id under which the application registered this entity; none for the root.
    virtual uint32_t getId() const { return INVALID_ENTITY_ID; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isDead() const { return dead_; }

    // Kills, then deletes: how an owner ends an entity.
    void destroy();

    // A disabled entity, and so its whole subtree, is passed over; its check counts as passed.
    void callPreUpdate() {
        if (enabled_)
            preUpdate();
    }
    bool callUpdate() { return enabled_ ? update() : true; }
    void callPostUpdate() {
        if (enabled_)
            postUpdate();
    }

private:
    bool enabled_ = true;
    bool dead_ = false;
};

} // namespace Quor::Entities
