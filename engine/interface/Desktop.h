// The user interface of one render target: the root of its window tree. The render target
// holds it by reference count; the interface subsystem lists it while it lives.
#pragma once
#include "engine/std/Observer.h"
#include "engine/std/ReferencedObject.h"

#include <memory>

namespace Quor::Graphics {
class RenderTarget;
}
namespace Quor::Base {
class Subsystem;
}

namespace Quor::Interface {

class DesktopWindow;
class InterfaceSubsystem;

class Desktop : public Quor::Std::ReferencedObjectImpl, public Quor::Std::Observer {
public:
    Desktop(InterfaceSubsystem* interfaceSubsystem, Quor::Base::Subsystem* input,
            Quor::Graphics::RenderTarget* target);
    ~Desktop() override;

    // Leaves the interface subsystem's list, then ends the object.
    void destroy() override;

    // The desktop window takes the new size of the render target.
    void onResize(int width, int height);
    // Draws the window tree into the current render target.
    void render();
    // A counted request to show (true) or to stop showing (false) the cursor; a release with
    // no request outstanding does nothing.
    void showCursor(bool show);

    DesktopWindow* getDesktopWindow() const { return window_.get(); }
    InterfaceSubsystem* getInterfaceSubsystem() const { return interfaceSubsystem_; }
    Quor::Base::Subsystem* getInputSubsystem() const { return input_; }
    Quor::Graphics::RenderTarget* getRenderTarget() const { return target_; }
    unsigned getCursorShowCount() const { return cursorShowCount_; }

    // Called by a dying interface subsystem.
    void forgetInterfaceSubsystem() { interfaceSubsystem_ = nullptr; }

private:
    InterfaceSubsystem* interfaceSubsystem_;
    Quor::Base::Subsystem* input_;
    Quor::Graphics::RenderTarget* target_;
    std::unique_ptr<DesktopWindow> window_;
    unsigned cursorShowCount_ = 1;
};

} // namespace Quor::Interface
