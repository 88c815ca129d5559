// Draws a 3-D scene behind a window: the implementer's renderScene, then every model that
// was handed to it during the scene because it blends with what lies behind it.
#pragma once
#include "engine/geometry/Model.h"
#include "engine/interface/BackgroundRenderer.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"

#include <vector>

namespace Quor::Interface {

class BackgroundRenderer3D : public BackgroundRenderer {
public:
    // Throws "Can't recursively render 3D scenes yet" when a 3-D background render is
    // already running.
    void render(ClientWindow* window) override;
    virtual void renderScene(ClientWindow* window) = 0;

    bool isRendering() const { return rendering_; }

    // Queues the model under the current "VIEW" matrix for drawing after the scene. False,
    // and nothing queued, while the queued models are being drawn; throws "No current
    // renderer" when no 3-D background render is running.
    static bool submit(Geometry::Model* model);

private:
    struct Submitted {
        Std::Ref<Geometry::Model> model;
        Transform transform;
    };

    bool rendering_ = false;
    bool drawingSubmitted_ = false;
    std::vector<Submitted> submitted_;
};

} // namespace Quor::Interface
