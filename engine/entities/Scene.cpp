/*
 * Keeps a scene's list of lights and puts each one on the render context while the scene's
 * contents are drawn.
 */
#include "engine/entities/Scene.h"

#include "engine/base/Engine.h"
#include "engine/entities/Light.h"
#include "engine/graphics/RenderContext.h"

#include <algorithm>

namespace Quor::Entities {

void Scene::addLight(Light* light) { lights_.push_back(light); }

bool Scene::removeLight(Light* light) {
    auto it = std::find(lights_.begin(), lights_.end(), light);
    if (it == lights_.end())
        return false;
    lights_.erase(it);
    return true;
}

void Scene::render() {
    Engine* engine = Engine::getInstance();
    Graphics::RenderContext* context = engine ? engine->getRenderContext() : nullptr;
    if (!context)
        return;
    // Counted before drawing, so that the number taken off matches the number put on even if
    // drawing changes the list.
    const int count = static_cast<int>(lights_.size());
    for (Light* light : lights_)
        context->addLight(*light);
    Actor::render();
    context->removeLights(count);
}

} // namespace Quor::Entities
