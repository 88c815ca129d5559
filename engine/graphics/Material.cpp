/*
 * Keeps the lock as one flag, not a count, so a second lock needs an unlock first. Violations
 * throw string literals, which a handler catches as const char*.
 */
#include "engine/graphics/Material.h"

namespace Quor::Graphics {

void Material::checkUnlocked() const {
    if (locked_)
        throw "Cannot modify locked Material";
}

void Material::lock(Material* material) {
    if (!material)
        return;
    if (material->locked_)
        throw "Material is already locked";
    material->locked_ = true;
}

void Material::unlock(Material* material) {
    if (!material)
        return;
    if (!material->locked_)
        throw "Material is already unlocked";
    material->locked_ = false;
}

} // namespace Quor::Graphics
