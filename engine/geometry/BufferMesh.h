// A mesh over a ready vertex buffer (and optionally an index buffer) drawn in one call with
// whatever material is current: the parts are not used.
#pragma once
#include <cstdint>
#include <memory>
#include "engine/geometry/Mesh.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/VertexBuffer.h"

namespace Quor::Geometry {

class BufferMesh : public Mesh {
public:
    // Takes both buffers over.
    BufferMesh(std::unique_ptr<Graphics::VertexBuffer> vertexBuffer,
               std::unique_ptr<Graphics::IndexBuffer> indexBuffer, const Graphics::DrawMode& mode,
               uint32_t vertexCount);

    // From vertex 0, the vertex count, with no index buffer.
    void draw() override;

protected:
    ~BufferMesh() override = default;

private:
    // Declared in this order so the index buffer goes first.
    std::unique_ptr<Graphics::VertexBuffer> vertexBuffer_;
    std::unique_ptr<Graphics::IndexBuffer> indexBuffer_;
    const Graphics::DrawMode* drawMode_;
    uint32_t vertexCount_;
};

} // namespace Quor::Geometry
