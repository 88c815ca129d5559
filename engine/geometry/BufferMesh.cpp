/*
 * Draws a prepared vertex range by binding the vertex buffer, clearing the index buffer and
 * issuing one call. The draw mode is kept by address, so it must outlive the mesh.
 */
#include "engine/geometry/BufferMesh.h"

#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

BufferMesh::BufferMesh(std::unique_ptr<Graphics::VertexBuffer> vertices,
                       std::unique_ptr<Graphics::IndexBuffer> indices,
                       const Graphics::DrawMode& mode, uint32_t count)
    : vertexBuffer_(std::move(vertices)), indexBuffer_(std::move(indices)), drawMode_(&mode),
      vertexCount_(count) {}

void BufferMesh::draw() {
    Graphics::RenderContext& context = renderContext();
    context.setVertexBuffer(vertexBuffer_.get());
    context.setIndexBuffer(nullptr);
    context.draw(*drawMode_, 0, vertexCount_);
}

} // namespace Quor::Geometry
