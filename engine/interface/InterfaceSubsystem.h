// The engine's "Interface Subsystem": it makes the desktops of the render targets, keeps
// them in the order they were made, runs their input processing in its render step, and
// holds the font used where a text style names none.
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
    // The desktops are not deleted here; each one only forgets the subsystem.
    ~InterfaceSubsystem() override;

    // The update list, then every desktop's input processing.
    void render() override;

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
