#include "engine/entities/Light.h"

#include "engine/entities/Scene.h"
#include "engine/math/Constants.h"

namespace Quor::Entities {

Light::Light(uint32_t type) : type_(type) {
    editTransform().setTranslation(theZeroVector);
}

bool Light::setParent(Parent* parent, int32_t index) {
    if (Scene* old = findScene(getParent()))
        old->removeLight(this);
    const bool changed = Actor::setParent(parent, index);
    if (Scene* now = findScene(getParent()))
        now->addLight(this);
    return changed;
}

Scene* Light::findScene(ActorParent* parent) {
    for (ActorParent* p = parent; p; p = p->getParent())
        if (auto* scene = dynamic_cast<Scene*>(p))
            return scene;
    return nullptr;
}

} // namespace Quor::Entities
