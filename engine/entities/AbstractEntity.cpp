/*
 * Fires the enable or disable hook only on a real change, and kills an entity before deleting it.
 */
#include "engine/entities/AbstractEntity.h"

namespace Quor::Entities {

void AbstractEntity::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        onEnable();
    else
        onDisable();
}

void AbstractEntity::destroy() {
    kill();
    delete this;
}

} // namespace Quor::Entities
