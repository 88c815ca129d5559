// Draws a 3-D scene behind a window: a perspective of a 50-degree vertical field of view
// whose middle lies on the window's middle, a view turned from the world's z-up to the eye's
// y-up, the implementer's renderScene with depth tested and written, then every model that
// was handed to it during the scene because it blends with what lies behind it, in the order
// handed over, each under the view it was handed with, depth tested but not written.
#pragma once
#include "engine/geometry/Model.h"
#include "engine/interface/BackgroundRenderer.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"

#include <vector>

namespace Quor::Graphics {
class RenderContext;
}

namespace Quor::Interface {

class BackgroundRenderer3D : public BackgroundRenderer {
public:
    static constexpr float NEAR = 0.55f;
    static constexpr float FAR = 500.0f;
    // Half the vertical field of view, in radians (25 degrees).
    static constexpr float HALF_FIELD_OF_VIEW = 0.4363323f;

    struct RenderRecord {
        Std::Ref<Geometry::Model> model;
        // The "VIEW" matrix when the model was handed over.
        Transform transform;
    };

    BackgroundRenderer3D() = default;
    ~BackgroundRenderer3D() override = default;

    // Clears the window's rectangle and draws the scene framed for the window. A window
    // without area, or a target without one, gets only the clear. Without a window nothing
    // is framed or cleared: the scene is drawn in the matrices the caller set up. Throws
    // "Can't recursively render 3D scenes yet" when a 3-D background render is running;
    // whatever is thrown, the matrices and the running render are undone.
    void render(ClientWindow* window) override;
    virtual void renderScene(ClientWindow* window) = 0;

    bool isRendering() const;
    bool isDeferredPass() const { return deferredPass_; }
    const std::vector<RenderRecord>& getRenderList() const { return renderList_; }

    // Queues the model under the current "VIEW" matrix for drawing after the scene. False,
    // and nothing queued, while the queued models are being drawn; throws "No current
    // renderer" when no 3-D background render is running.
    static bool submit(Geometry::Model* model);
    // The renderer whose render is running; none outside one.
    static BackgroundRenderer3D* getCurrent();

    // The perspective of the frustum with near 0.55 and far 500 around the view direction,
    // top = 0.55 tan(25 degrees), right = top x aspect.
    static Matrix44f perspective(float aspect);

private:
    void renderPasses(Graphics::RenderContext& context, ClientWindow* window);

    bool deferredPass_ = false;
    std::vector<RenderRecord> renderList_;
};

} // namespace Quor::Interface
