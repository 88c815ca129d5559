/*
 * Links a desktop to a render context: initialize makes the desktop, update and render hand the
 * frame to the context, and destroy undoes both links.
 */
#include "engine/graphics/RenderTarget.h"

#include "engine/base/Engine.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/InterfaceSubsystem.h"

namespace Quor::Graphics {

RenderTarget::RenderTarget(RenderContext* context, const TVectorN<2, int>& initialSize)
    : renderContext_(context), size_(initialSize) {}

RenderTarget::~RenderTarget() = default;

bool RenderTarget::initialize() {
    Engine* engine = Engine::getInstance();
    Interface::InterfaceSubsystem* interface = engine ? engine->getInterfaceSubsystem() : nullptr;
    if (!interface)
        return false;
    desktop_ = interface->createDesktop(engine->getInputSubsystem(), this);
    return true;
}

void RenderTarget::onResize(const TVectorN<2, int>& newSize) {
    if (desktop_)
        desktop_->onResize(newSize[0], newSize[1]);
}

void RenderTarget::destroy() {
    // The desktop goes while the target is still registered; then the context drops its bare
    // pointer to this target.
    desktop_.reset();
    if (renderContext_)
        renderContext_->removeRenderTarget(this);
    ReferencedObjectImpl::destroy();
}

void RenderTarget::setSize(const TVectorN<2, int>& newSize) {
    if (newSize == size_)
        return;
    // During onResize, getSize still gives the old size.
    onResize(newSize);
    size_ = newSize;
}

void RenderTarget::update() {
    if (active_ && renderContext_)
        renderContext_->renderTarget(this);
}

void RenderTarget::render() {
    if (renderContext_)
        renderContext_->renderTarget(this);
}

void RenderTarget::setActive(bool flag) {
    if (flag != active_)
        active_ = flag;
    Engine* engine = Engine::getInstance();
    // The cursor changes only together with the pause state. With the engine running, flag false
    // pauses it and shows the cursor; a second false finds it paused and returns here.
    if (!engine || engine->isPaused() == !flag)
        return;
    engine->setPaused(!flag);
    if (desktop_)
        desktop_->showCursor(!flag);
}

} // namespace Quor::Graphics
