/*
 * Looks an id up through the engine instance; without an engine no id resolves.
 */
#include "engine/entities/EntityHandle.h"

#include "engine/base/Engine.h"

namespace Quor::Entities {

Entity* resolveEntity(uint32_t id) {
    Engine* engine = Engine::getInstance();
    return engine ? engine->findEntity(id) : nullptr;
}

} // namespace Quor::Entities
