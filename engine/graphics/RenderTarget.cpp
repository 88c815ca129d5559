#include "engine/graphics/RenderTarget.h"

#include "engine/base/Engine.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/InterfaceSubsystem.h"

namespace Quor::Graphics {

RenderTarget::RenderTarget(RenderContext* context, const TVectorN<2, int>& initialSize)
    : renderContext(context), size(initialSize) {}

RenderTarget::~RenderTarget() = default;

bool RenderTarget::initialize() {
    Engine* engine = Engine::getInstance();
    Interface::InterfaceSubsystem* interface = engine ? engine->getInterfaceSubsystem() : nullptr;
    if (!interface)
        return false;
    desktop = interface->createDesktop(engine->getInputSubsystem(), this);
    return true;
}

void RenderTarget::onResize(const TVectorN<2, int>& newSize) {
    if (desktop)
        desktop->onResize(newSize[0], newSize[1]);
}

void RenderTarget::destroy() {
    desktop.reset();
    if (renderContext)
        renderContext->removeRenderTarget(this);
    ReferencedObjectImpl::destroy();
}

void RenderTarget::setSize(const TVectorN<2, int>& newSize) {
    if (newSize == size)
        return;
    onResize(newSize);
    size = newSize;
}

void RenderTarget::update() {
    if (active && renderContext)
        renderContext->renderTarget(this);
}

void RenderTarget::render() {
    if (renderContext)
        renderContext->renderTarget(this);
}

void RenderTarget::setActive(bool flag) {
    if (flag != active)
        active = flag;
    Engine* engine = Engine::getInstance();
    if (!engine || engine->isPaused() == !flag)
        return;
    engine->setPaused(!flag);
    if (desktop)
        desktop->showCursor(!flag);
}

} // namespace Quor::Graphics
