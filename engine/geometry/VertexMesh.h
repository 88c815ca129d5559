// A vertex list drawn part by part with one draw mode: each part is its count of vertices,
// following the part before it.
#pragma once
#include "engine/geometry/AbstractVertexMesh.h"
#include "engine/graphics/DrawMode.h"

namespace Quor::Geometry {

class VertexMesh : public AbstractVertexMesh {
public:
    explicit VertexMesh(const Graphics::DrawMode& mode) : drawMode_(&mode) {}

    // Every part makes its material current, even one of no vertices.
    void draw() override;
    const Graphics::DrawMode& getDrawMode() const { return *drawMode_; }

protected:
    ~VertexMesh() override = default;

private:
    const Graphics::DrawMode* drawMode_;
};

} // namespace Quor::Geometry
