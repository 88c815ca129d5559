#include "engine/entities/Light.h"

#include "engine/entities/Scene.h"
#include "engine/math/Constants.h"

namespace Quor::Entities {

Light::Light(uint32_t type) : type_(type) { editTransform().setTranslation(THE_ZERO_VECTOR); }

Light::~Light() { leaveScene(); }

void Light::leaveScene() {
    if (Scene* listing = listedIn_.get())
        listing->removeLight(this);
    listedIn_ = EntityHandle<Scene>();
}

// The light leaves the list it is in rather than the one above its old parent: a group moved
// between scenes leaves its lights listed with the first, and a light that ends must not stay
// in a list it can no longer find.
bool Light::setParent(Parent* parent, int32_t index) {
    leaveScene();
    const bool changed = Actor::setParent(parent, index);
    if (Scene* now = findScene(getParent())) {
        now->addLight(this);
        listedIn_ = EntityHandle<Scene>(now);
    }
    return changed;
}

Scene* Light::findScene(ActorParent* parent) {
    for (ActorParent* p = parent; p; p = p->getParent())
        if (auto* scene = dynamic_cast<Scene*>(p))
            return scene;
    return nullptr;
}

} // namespace Quor::Entities
