// The root of a desktop's window tree, covering the whole render target.
#pragma once
#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

class DesktopWindow : public ParentWindow {
public:
    explicit DesktopWindow(Desktop* desktop) : Component(desktop), ParentWindow(desktop) {
        setFrameVisible(false);
        setFillParent(true);
    }
};

} // namespace Quor::Interface
