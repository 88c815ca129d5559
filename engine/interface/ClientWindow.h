// A window whose background may be drawn by a background renderer of its own (the
// application's main window shows the 3-D scene this way) instead of the plain quad.
#pragma once
#include "engine/interface/Window.h"

namespace Quor::Interface {

class BackgroundRenderer;

class ClientWindow : public Window {
public:
    // Not draggable.
    explicit ClientWindow(Desktop* desktop);
    // The renderer goes with the window.
    ~ClientWindow() override;

    // Takes the renderer over; the one it replaces is deleted.
    void setBackgroundRenderer(BackgroundRenderer* renderer);
    BackgroundRenderer* getBackgroundRenderer() const { return renderer_; }

    // The renderer in place of the quad; the frame still follows its own rule.
    void renderBackground() override;

private:
    BackgroundRenderer* renderer_ = nullptr;
};

} // namespace Quor::Interface
