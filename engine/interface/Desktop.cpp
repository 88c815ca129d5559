#include "engine/interface/Desktop.h"

#include "engine/interface/DesktopWindow.h"
#include "engine/interface/InterfaceSubsystem.h"

namespace Quor::Interface {

Desktop::Desktop(InterfaceSubsystem* interfaceSubsystem, Quor::Base::Subsystem* input,
                 Quor::Graphics::RenderTarget* target)
    : interfaceSubsystem_(interfaceSubsystem), input_(input), target_(target),
      window_(new DesktopWindow(this)) {}

Desktop::~Desktop() {
    if (interfaceSubsystem_)
        interfaceSubsystem_->removeDesktop(this);
    // The window tree ends through the subjects' own road, so its observers hear of it.
    window_.release()->destroy();
}

void Desktop::destroy() {
    if (interfaceSubsystem_) {
        interfaceSubsystem_->removeDesktop(this);
        interfaceSubsystem_ = nullptr;
    }
    ReferencedObjectImpl::destroy();
}

// A negative size leaves the desktop window without valid bounds.
void Desktop::onResize(int width, int height) {
    window_->setBounds(TBoundingBox<2, int>({0, 0}, {width, height}));
}

// The window tree has nothing of its own to draw until the toolkit's windows draw themselves.
void Desktop::render() {}

// The mouse's cursor follows these requests once the input devices exist.
void Desktop::showCursor(bool show) {
    if (show) {
        ++cursorShowCount_;
    } else if (cursorShowCount_ > 0) {
        --cursorShowCount_;
    }
}

} // namespace Quor::Interface
