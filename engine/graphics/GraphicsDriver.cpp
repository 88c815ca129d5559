#include "engine/graphics/GraphicsDriver.h"

#include "engine/base/Engine.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/io/Logger.h"

#include <algorithm>

namespace Quor::Graphics {

GraphicsDriver::GraphicsDriver(const std::string& driverName) : name_(driverName) {}

GraphicsDriver::~GraphicsDriver() = default;

Adapter* GraphicsDriver::getAdapter(size_t index) const { return adapters_.at(index).get(); }

void GraphicsDriver::addAdapter(const Std::Ref<Adapter>& adapter) { adapters_.push_back(adapter); }

Std::Ref<RenderContext>&
GraphicsDriver::createRenderContext(Std::Ref<RenderContext>& out,
                                    const Std::Ref<RenderTarget>& firstTarget) {
    doCreateRenderContext(out, firstTarget);
    if (out)
        renderContexts_.push_back(out.get());
    return out;
}

void GraphicsDriver::removeRenderContext(RenderContext* context) {
    auto it = std::find(renderContexts_.begin(), renderContexts_.end(), context);
    if (it != renderContexts_.end())
        renderContexts_.erase(it);
    // Released while contexts still used it: it goes with the last of them.
    if (awaitingContexts_ && renderContexts_.empty())
        destroy();
}

void GraphicsDriver::createWindow(Std::Ref<SystemWindow>& out, Adapter& adapter,
                                  const BoundingBox2i& clientRect, bool fullScreen) {
    out.reset();
    if (!renderContexts_.empty()) {
        renderContexts_.front()->createSystemWindow(out, adapter, clientRect, fullScreen);
        return;
    }
    Std::Ref<SystemWindow> window;
    createSystemWindow(window, adapter, clientRect, fullScreen);
    if (!window)
        return;
    Std::Ref<RenderContext> context;
    createRenderContext(context, window);
    if (!context)
        return;
    window->setRenderContext(context.get());
    bool made = context->initialize();
    if (made) {
        if (Engine* engine = Engine::getInstance())
            engine->setRenderContext(context);
        made = window->initialize();
    }
    if (made) {
        out = window;
        return;
    }
    // The window leaves the context before the context goes.
    window.reset();
    context.reset();
}

void GraphicsDriver::destroy() {
    if (!renderContexts_.empty()) {
        // A throw here would end the process from inside a release; the contexts still
        // reach the driver when they go, so it stays until then.
        if (!awaitingContexts_)
            theLogger.print(2, "The RenderContexts have not been released").println(2);
        awaitingContexts_ = true;
        return;
    }
    adapters_.clear();
    ReferencedObjectImpl::destroy();
}

} // namespace Quor::Graphics
