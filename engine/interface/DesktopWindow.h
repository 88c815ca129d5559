// The root of a desktop's window tree, covering the whole render target. It hears every key
// first, so Ctrl+Q and Alt+F4 end the program under any dialog.
#pragma once
#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

class DesktopWindow : public ParentWindow {
public:
    // Made only by the desktop, which gives it its bounds.
    explicit DesktopWindow(Desktop* desktop);

    // Ctrl+Q and Alt+F4 ask the engine to quit, on the press; other keys go down the tree.
    bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) override;
};

} // namespace Quor::Interface
