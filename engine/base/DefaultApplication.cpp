#include "engine/base/DefaultApplication.h"

#include "engine/entities/Entity.h"

namespace Quor::Base {

using Entities::Entity;
using Entities::INVALID_ENTITY_ID;

namespace {
constexpr uint32_t LAST_GENERATION = 0xFFFF;
uint32_t makeId(uint32_t generation, std::size_t slot) {
    return (generation << 16) | static_cast<uint32_t>(slot);
}
} // namespace

uint32_t DefaultApplication::place(std::size_t slot, Entity* entity) {
    uint32_t id = makeId(generation_, slot);
    table_[slot] = {entity, id};
    searchStart_ = static_cast<uint32_t>((slot + 1) % table_.size());
    ++entityCount_;
    return id;
}

uint32_t DefaultApplication::registerEntity(Entity* entity) {
    if (!entity)
        return INVALID_ENTITY_ID;
    std::size_t size = table_.size();
    for (std::size_t s = searchStart_; s < size; ++s) {
        if (table_[s].entity)
            continue;
        // Without a wrap the generation may still be the one this slot last used.
        uint32_t used = table_[s].id >> 16;
        if (used >= generation_) {
            if (used >= LAST_GENERATION)
                continue;
            generation_ = used + 1;
        }
        return place(s, entity);
    }
    if (generation_ < LAST_GENERATION && searchStart_ > 0) {
        for (std::size_t s = 0; s < searchStart_ && s < size; ++s) {
            if (table_[s].entity)
                continue;
            ++generation_;
            return place(s, entity);
        }
    }
    table_.reserve(size == 0 ? 10 : size * 2);
    uint32_t id = makeId(generation_, size);
    table_.push_back({entity, id});
    ++entityCount_;
    searchStart_ = static_cast<uint32_t>(table_.size());
    return id;
}

Entity* DefaultApplication::findEntity(uint32_t id) const {
    if (id == INVALID_ENTITY_ID)
        return nullptr;
    std::size_t slot = id & 0xFFFF;
    if (slot >= table_.size())
        return nullptr;
    const Slot& s = table_[slot];
    return s.entity && s.id == id ? s.entity : nullptr;
}

bool DefaultApplication::unregisterEntity(uint32_t& id) {
    if (id == INVALID_ENTITY_ID)
        return false;
    std::size_t slot = id & 0xFFFF;
    if (slot >= table_.size())
        return false;
    Slot& s = table_[slot];
    if (!s.entity || s.id != id)
        return false;
    s.entity = nullptr;
    --entityCount_;
    id = INVALID_ENTITY_ID;
    return true;
}

// The freed slots keep their last ids (an emptied table would let old ids come back).
bool DefaultApplication::shutdown() {
    bool found = true;
    while (found) {
        found = false;
        for (std::size_t s = 0; s < table_.size(); ++s) {
            Entity* entity = table_[s].entity;
            if (!entity)
                continue;
            uint32_t id = table_[s].id;
            found = true;
            entity->destroy();
            // An entity whose kill left the registry alone is gone all the same.
            if (table_[s].entity == entity && table_[s].id == id) {
                table_[s].entity = nullptr;
                --entityCount_;
            }
        }
    }
    setGame(nullptr);
    return true;
}

Entities::Game* DefaultApplication::setGame(Entities::Game* game) {
    if (game == game_)
        return nullptr;
    Entities::Game* previous = game_;
    game_ = game;
    return previous;
}

void DefaultApplication::kill() {
    shutdown();
    AbstractEntity::kill();
    DefaultEntityParent::kill();
}

} // namespace Quor::Base
