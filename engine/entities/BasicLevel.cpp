/*
 * Draws a level through its camera: the sky first, turned with the camera but never shifted, then
 * the level itself under the camera's full inverse placement. Without a render context or a camera
 * nothing is drawn. The camera's world placement is read once per render, so each push and its pop
 * use the same transform.
 */
#include "engine/entities/BasicLevel.h"

#include "engine/base/Engine.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Entities {

BasicLevel::BasicLevel(Game* game) : DefaultLevel(game), camera_(new Camera) {}

void BasicLevel::setCamera(EntityHandle<Camera> camera, bool destroyPrevious) {
    if (destroyPrevious)
        camera_.destroy();
    camera_ = camera;
}

void BasicLevel::setSkyModel(Geometry::Model* sky) {
    skyModel_ = sky; // adds the new reference before releasing the old
}

void BasicLevel::render() {
    Engine* engine = Engine::getInstance();
    Graphics::RenderContext* context = engine ? engine->getRenderContext() : nullptr;
    Camera* camera = camera_.get();
    if (!context || !camera)
        return;
    Transform view;
    camera->getWorldTransform(view);
    if (Geometry::Model* sky = skyModel_.get()) {
        // Only the camera's turn: the sky stays around the viewer and hides nothing.
        const Graphics::AccessMode& old = context->setDepthMode(Graphics::AccessMode::NONE);
        Transform skyView;
        skyView.setRotation(view.getRotation());
        context->pushInverseTransform(Graphics::MatrixMode::VIEW, skyView);
        sky->render();
        context->popTransform(Graphics::MatrixMode::VIEW, skyView);
        // The level drawn next needs the former depth mode back.
        context->setDepthMode(old);
    }
    context->pushInverseTransform(Graphics::MatrixMode::VIEW, view);
    // Visibility is tested inside this call, so a hidden level still shows its sky.
    Actor::render();
    context->popTransform(Graphics::MatrixMode::VIEW, view);
}

} // namespace Quor::Entities
