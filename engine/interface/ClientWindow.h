// A window with a background renderer of its own.
#pragma once
#include "engine/interface/BackgroundRenderer.h"
#include "engine/interface/Window.h"

#include <memory>

namespace Quor::Interface {

class ClientWindow : public Window {
public:
    explicit ClientWindow(Desktop* desktop) : Component(desktop), Window(desktop, false) {}
    ~ClientWindow() override;

    // Stores the renderer, ending the previous one when it was owned.
    void setBackgroundRenderer(BackgroundRenderer* renderer, bool owned);
    BackgroundRenderer* getBackgroundRenderer() const { return renderer_; }

private:
    BackgroundRenderer* renderer_ = nullptr;
    bool owned_ = false;
};

} // namespace Quor::Interface
