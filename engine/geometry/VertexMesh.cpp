/*
 * Draws the parts as consecutive runs of one vertex buffer: counts of 4 and 6 start at 0 and 4.
 */
#include "engine/geometry/VertexMesh.h"

#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

void VertexMesh::draw() {
    Graphics::VertexBuffer* buffer = getVertexBuffer();
    Graphics::RenderContext& context = renderContext();
    context.setVertexBuffer(buffer);
    // Drops the index buffer an earlier TriMesh may have left set, as these vertices are drawn in
    // order.
    context.setIndexBuffer(nullptr);
    uint32_t first = 0;
    for (const MeshPart& part : parts) {
        context.useMaterial(part.material.get());
        context.draw(*drawMode_, first, part.count);
        first += part.count;
    }
}

} // namespace Quor::Geometry
