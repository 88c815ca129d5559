/*
 * Keeps a list of triangles and an index buffer that follows it lazily. Edits only raise a flag;
 * updateIndices, reached from preRender and from draw through getIndexBuffer, copies the whole
 * list across when the flag is up. draw then gives each part the next run of triangles in that one
 * buffer.
 */
#include "engine/geometry/TriMesh.h"

#include <cstring>
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

std::vector<TriMesh::Face>& TriMesh::editFaces() {
    // Raised before the caller writes. A reference kept past the next update changes the list
    // without raising the flag again, so fetch it anew for each round of edits.
    facesChanged_ = true;
    return faces_;
}

void TriMesh::addFace(const Face& face) {
    faces_.push_back(face);
    facesChanged_ = true;
}

bool TriMesh::checkFaces() const {
    const size_t count = getVertexCount();
    // With 4 vertices index 3 passes and 4 fails; a mesh without faces passes. draw does not run
    // this check.
    for (const Face& face : faces_)
        for (uint32_t index : face.index)
            if (index >= count)
                return false;
    return true;
}

void TriMesh::preRender() {
    AbstractVertexMesh::preRender();
    updateIndices();
}

Graphics::IndexBuffer* TriMesh::getIndexBuffer() {
    updateIndices();
    return indexBuffer_.get();
}

void TriMesh::draw() {
    Graphics::VertexBuffer* vertices = getVertexBuffer();
    Graphics::IndexBuffer* indices = getIndexBuffer();
    Graphics::RenderContext& context = renderContext();
    context.setVertexBuffer(vertices);
    context.setIndexBuffer(indices);
    // Counts indices, not triangles: parts of 2 and 3 triangles start at 0 and 6.
    uint32_t first = 0;
    for (const MeshPart& part : parts) {
        if (part.count > 0) {
            context.useMaterial(part.material.get());
            context.draw(Graphics::DrawMode::TRIANGLES, first, part.count * 3);
        }
        first += part.count * 3;
    }
}

void TriMesh::updateIndices() {
    if (!facesChanged_)
        return;
    const auto size = static_cast<uint32_t>(faces_.size() * sizeof(Face));
    // Dropping the buffer makes getIndexBuffer return null instead of the indices of removed
    // faces.
    if (size == 0) {
        indexBuffer_.reset();
        facesChanged_ = false;
        return;
    }
    if (!indexBuffer_)
        indexBuffer_ = renderContext().createIndexBuffer(size, Graphics::BufferUsage::STATIC_DRAW,
                                                         Graphics::IndexType::UINT32);
    else if (indexBuffer_->getSize() != size)
        indexBuffer_->setSize(size);
    void* data = indexBuffer_->lockUInt32(Graphics::BufferAccess::OVERWRITE);
    std::memcpy(data, faces_.data(), size);
    indexBuffer_->unlock(data);
    // Cleared last, so an exception on the way here leaves the update due.
    facesChanged_ = false;
}

} // namespace Quor::Geometry
