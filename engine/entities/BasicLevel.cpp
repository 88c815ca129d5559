#include "engine/entities/BasicLevel.h"

#include "engine/base/Engine.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Entities {

BasicLevel::BasicLevel(Game* game) : DefaultLevel(game), camera_(new Camera) {}

void BasicLevel::setCamera(EntityHandle<Camera> camera, bool destroyPrevious) {
    if (destroyPrevious)
        camera_.destroy();
    camera_ = camera;
}

void BasicLevel::render() {
    Engine* engine = Engine::getInstance();
    Graphics::RenderContext* context = engine ? engine->getRenderContext() : nullptr;
    Camera* camera = camera_.get();
    if (!context || !camera)
        return;
    Transform view;
    camera->getWorldTransform(view);
    context->pushInverseTransform(Graphics::MatrixMode::VIEW, view);
    Actor::render();
    context->popTransform(Graphics::MatrixMode::VIEW, view);
}

} // namespace Quor::Entities
