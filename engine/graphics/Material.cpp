#include "engine/graphics/Material.h"

namespace Quor::Graphics {

void Material::checkUnlocked() const {
    if (locked)
        throw "Cannot modify locked Material";
}

void Material::lock(Material* material) {
    if (!material)
        return;
    if (material->locked)
        throw "Material is already locked";
    material->locked = true;
}

void Material::unlock(Material* material) {
    if (!material)
        return;
    if (!material->locked)
        throw "Material is already unlocked";
    material->locked = false;
}

} // namespace Quor::Graphics
