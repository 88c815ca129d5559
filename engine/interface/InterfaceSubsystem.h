// The engine's user-interface subsystem: it keeps the desktops of the render targets and
// the font used where a text style names none.
#pragma once
#include "engine/base/Subsystem.h"
#include "engine/std/Ref.h"

#include <vector>

namespace Quor::Graphics {
class RenderTarget;
}

namespace Quor::Interface {

class Desktop;

class InterfaceSubsystem : public Quor::Base::Subsystem {
public:
    InterfaceSubsystem();
    ~InterfaceSubsystem() override;

    // A new desktop for the render target, also kept in this subsystem's list.
    Quor::Std::Ref<Desktop> createDesktop(Quor::Base::Subsystem* input,
                                          Quor::Graphics::RenderTarget* target);
    // Called by a desktop as it goes.
    void removeDesktop(Desktop* desktop);
    const std::vector<Desktop*>& getDesktops() const { return desktops_; }

    void setDefaultFont(int fontId) { defaultFont_ = fontId; }
    int getDefaultFont() const { return defaultFont_; }

private:
    std::vector<Desktop*> desktops_; // not owned: each desktop removes itself
    int defaultFont_ = -1;
};

} // namespace Quor::Interface
