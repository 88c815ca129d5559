// Something a render context draws into (the system window is the one kind in use). It owns
// the interface desktop drawn into it and renders itself once per frame through the render
// context that created it.
#pragma once
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Interface {
class Desktop;
}

namespace Quor::Graphics {

class RenderContext;

class RenderTarget : public Std::ReferencedObjectImpl {
public:
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target's desktop through the interface subsystem; false when there is no
    // interface subsystem to make it.
    virtual bool initialize();
    // Tells the desktop; called before the new size is stored.
    virtual void onResize(const TVectorN<2, int>& newSize);
    virtual void makeCurrent() {}
    virtual void swapBuffers() {}

    // Releases the desktop and leaves the render context before the object goes.
    void destroy() override;

    RenderContext* getRenderContext() const { return renderContext_; }
    // A window made bare by its driver is tied to the context made for it.
    void setRenderContext(RenderContext* context) { renderContext_ = context; }
    const TVectorN<2, int>& getSize() const { return size_; }
    // The screen pixel of the client area's top-left corner; a target off screen is at (0, 0).
    virtual TVectorN<2, int> getScreenPosition() const { return TVectorN<2, int>(0, 0); }
    // A new size goes to onResize first and is stored afterwards.
    void setSize(const TVectorN<2, int>& newSize);
    Interface::Desktop* getDesktop() const { return desktop_.get(); }
    bool isActive() const { return active_; }

    // Once per frame, while active.
    void update();
    // Whether active or not (a repaint).
    void render();
    // The engine pauses while its window is inactive, and the desktop shows the cursor then.
    void setActive(bool flag);

protected:
    RenderTarget(RenderContext* context, const TVectorN<2, int>& initialSize);
    ~RenderTarget() override;

private:
    RenderContext* renderContext_;
    Std::Ref<Interface::Desktop> desktop_;
    TVectorN<2, int> size_;
    bool active_ = true;
};

} // namespace Quor::Graphics
