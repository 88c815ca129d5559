#include "engine/geometry/BufferMesh.h"

#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

BufferMesh::BufferMesh(std::unique_ptr<Graphics::VertexBuffer> vertices,
                       std::unique_ptr<Graphics::IndexBuffer> indices,
                       const Graphics::DrawMode& mode, uint32_t count)
    : vertexBuffer(std::move(vertices)), indexBuffer(std::move(indices)), drawMode(&mode),
      vertexCount(count) {}

void BufferMesh::draw() {
    Graphics::RenderContext& context = renderContext();
    context.setVertexBuffer(vertexBuffer.get());
    context.setIndexBuffer(nullptr);
    context.draw(*drawMode, 0, vertexCount);
}

} // namespace Quor::Geometry
