// A graphics driver: one graphics library on one platform. It owns the display adapters,
// lists the render contexts it made (each leaves the list when it goes) and makes the
// windows they draw into.
#pragma once
#include "engine/math/TBoundingBox.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Quor::Graphics {

class Adapter;
class RenderContext;
class RenderTarget;
class SystemWindow;

class GraphicsDriver : public Std::ReferencedObjectImpl {
public:
    GraphicsDriver(const GraphicsDriver&) = delete;
    GraphicsDriver& operator=(const GraphicsDriver&) = delete;

    virtual bool initialize() { return true; }
    // doCreateRenderContext, then the new context joins the list.
    virtual Std::Ref<RenderContext>& createRenderContext(Std::Ref<RenderContext>& out,
                                                         const Std::Ref<RenderTarget>& firstTarget);
    // A bare window, not yet tied to a context.
    virtual void createSystemWindow(Std::Ref<SystemWindow>& out, Adapter& adapter,
                                    const BoundingBox2i& clientRect, bool fullScreen) = 0;
    virtual void doCreateRenderContext(Std::Ref<RenderContext>& out,
                                       const Std::Ref<RenderTarget>& firstTarget) = 0;

    const std::string& getName() const { return name_; }
    size_t getAdapterCount() const { return adapters_.size(); }
    // std::out_of_range past the last adapter.
    Adapter* getAdapter(size_t index) const;
    void addAdapter(const Std::Ref<Adapter>& adapter);
    const std::vector<RenderContext*>& getRenderContexts() const { return renderContexts_; }
    // A context that isn't listed changes nothing.
    void removeRenderContext(RenderContext* context);

    // The first window makes the driver's render context with it, which becomes the engine's
    // main render context; later windows share that context. out is none when the context
    // or the window fails to initialize.
    void createWindow(Std::Ref<SystemWindow>& out, Adapter& adapter,
                      const BoundingBox2i& clientRect, bool fullScreen);

    // While contexts are listed, logs "The RenderContexts have not been released" and
    // waits: the last context to leave ends the driver.
    void destroy() override;

protected:
    explicit GraphicsDriver(const std::string& driverName);
    ~GraphicsDriver() override;

private:
    std::string name_;
    std::vector<Std::Ref<Adapter>> adapters_;
    std::vector<RenderContext*> renderContexts_;
    bool awaitingContexts_ = false;
};

} // namespace Quor::Graphics
