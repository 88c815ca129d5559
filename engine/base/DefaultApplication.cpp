#include "engine/base/DefaultApplication.h"

#include "engine/entities/Entity.h"

#include <algorithm>

namespace Quor::Base {

using Entities::Entity;
using Entities::INVALID_ENTITY_ID;

namespace {
constexpr uint32_t SLOT_BITS = 16;
constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
constexpr uint32_t LAST_GENERATION = 0xFFFF;

uint32_t generationOf(uint32_t id) { return id >> SLOT_BITS; }
uint32_t slotOf(uint32_t id) { return id & SLOT_MASK; }
uint32_t makeId(uint32_t generation, std::size_t slot) {
    return (generation << SLOT_BITS) | static_cast<uint32_t>(slot);
}
} // namespace

const char* const DefaultApplication::TOO_MANY_ENTITIES = "Too many entities";

uint32_t DefaultApplication::registerEntity(Entity* entity) {
    if (!entity)
        return INVALID_ENTITY_ID;
    uint32_t id;
    if (!free_.empty()) {
        const uint32_t slot = free_.back();
        free_.pop_back();
        id = makeId(generationOf(table_[slot].id) + 1, slot);
        table_[slot] = {entity, id};
    } else {
        const std::size_t size = table_.size();
        if (size >= MAX_ENTITIES)
            throw TOO_MANY_ENTITIES;
        if (size == table_.capacity()) {
            table_.reserve(size == 0 ? 10 : std::min<std::size_t>(size * 2, MAX_ENTITIES));
            // Room for every slot, so that freeing one (in a destructor too) never allocates.
            free_.reserve(table_.capacity());
        }
        id = makeId(1, size);
        table_.push_back({entity, id});
    }
    ++entityCount_;
    return id;
}

const DefaultApplication::Slot* DefaultApplication::find(uint32_t id) const {
    if (id == INVALID_ENTITY_ID || slotOf(id) >= table_.size())
        return nullptr;
    const Slot& s = table_[slotOf(id)];
    return s.entity && s.id == id ? &s : nullptr;
}

Entity* DefaultApplication::findEntity(uint32_t id) const {
    const Slot* s = find(id);
    return s ? s->entity : nullptr;
}

void DefaultApplication::release(uint32_t slot) {
    table_[slot].entity = nullptr;
    --entityCount_;
    // A slot whose generations are spent is never used again, so that its ids never come
    // back; the last slot stops one short, since its last id would be the invalid id.
    const uint32_t last = slot == SLOT_MASK ? LAST_GENERATION - 1 : LAST_GENERATION;
    if (generationOf(table_[slot].id) < last)
        free_.push_back(slot);
}

bool DefaultApplication::unregisterEntity(uint32_t& id) {
    if (!find(id))
        return false;
    release(slotOf(id));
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
            if (table_[s].entity == entity && table_[s].id == id)
                release(static_cast<uint32_t>(s));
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
