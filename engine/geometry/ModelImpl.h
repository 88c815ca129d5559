// The usual model: a placement and two drawing hooks. render runs preRender, places the
// model on the "VIEW" stack and draws it, or submits it to the 3-D background renderer when
// it is not opaque.
#pragma once
#include "engine/geometry/Model.h"

namespace Quor::Graphics {
class RenderContext;
}

namespace Quor::Geometry {

class ModelImpl : public virtual Model, public Std::ReferencedObjectImpl {
public:
    ModelImpl(const ModelImpl&) = delete;
    ModelImpl& operator=(const ModelImpl&) = delete;

    void render() override;
    void renderGeometry() override;
    bool isOpaque() const override { return true; }
    const Transform& getTransform() const override { return transform_; }
    Transform& getTransform() override { return transform_; }
    // Copies the flag word, and the parts only when there are any.
    void setTransform(const Transform& transform) override;
    // Marks the box invalid.
    void getBounds(const Transform& transform, TBoundingBox<3, float>& box) const override;

    // Brings what the model draws from up to date; run first by every render.
    virtual void preRender() {}
    virtual void draw() {}

protected:
    ModelImpl() = default;
    ~ModelImpl() override = default;

    // The engine's render context, which every model draws through.
    static Graphics::RenderContext& renderContext();

private:
    Transform transform_;
};

} // namespace Quor::Geometry
