// Draws a 3-D scene behind a window: the implementer's renderScene.
#pragma once
#include "engine/interface/BackgroundRenderer.h"

namespace Quor::Interface {

class BackgroundRenderer3D : public BackgroundRenderer {
public:
    // Throws "Can't recursively render 3D scenes yet" when a 3-D background render is
    // already running.
    void render(ClientWindow* window) override;
    virtual void renderScene(ClientWindow* window) = 0;

    bool isRendering() const { return rendering_; }

private:
    bool rendering_ = false;
};

} // namespace Quor::Interface
