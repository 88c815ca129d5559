/*
 * Keeps a mesh's vertices in memory with all their components and copies the ones the current
 * format needs into a vertex buffer. Edits only mark the mesh as changed; upload, reached through
 * preRender and getVertexBuffer, does the copying and clears the mark, so many edits between two
 * draws cost one upload.
 */
#include "engine/geometry/AbstractVertexMesh.h"

#include <cstring>
#include <stdexcept>
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexFormat.h"

namespace Quor::Geometry {

using Graphics::VertexFormat;

// The vertices keep their u and v either way; the switch selects the format and thus what upload
// writes.
void AbstractVertexMesh::setTextureCoordinates(bool value) {
    if (value == textureCoordinates_)
        return;
    textureCoordinates_ = value;
    changed_ = true;
}

void AbstractVertexMesh::setNormals(bool value) {
    if (value == normals_)
        return;
    normals_ = value;
    changed_ = true;
}

// The mark is set when the reference is handed out, not when it is written through. After an
// upload, fetch the reference again before editing, or the new values stay out of the buffer.
std::vector<AbstractVertexMesh::Vertex>& AbstractVertexMesh::editVertices() {
    changed_ = true;
    return vertices_;
}

const AbstractVertexMesh::Vertex& AbstractVertexMesh::getVertex(size_t index) const {
    if (index >= vertices_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return vertices_[index];
}

// Marks the mesh as editVertices does, with the same rule for a kept reference; adding vertices
// can also move the storage and leave it dangling.
AbstractVertexMesh::Vertex& AbstractVertexMesh::editVertex(size_t index) {
    if (index >= vertices_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    changed_ = true;
    return vertices_[index];
}

void AbstractVertexMesh::setVertexCount(size_t count) {
    if (count == vertices_.size())
        return;
    vertices_.resize(count);
    changed_ = true;
}

uint32_t AbstractVertexMesh::appendVertex(const Vertex& vertex) {
    const auto index = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(vertex);
    changed_ = true;
    return index;
}

void AbstractVertexMesh::preRender() {
    Mesh::preRender();
    upload();
}

// Null for a mesh without vertices, because upload drops the buffer then.
Graphics::VertexBuffer* AbstractVertexMesh::getVertexBuffer() {
    upload();
    return vertexBuffer_.get();
}

void AbstractVertexMesh::transformVertices(const Matrix34f& matrix) {
    // The identity would change nothing, so leaving early spares an upload.
    if (matrix == Graphics::IDENTITY_MATRIX_3X4)
        return;
    changed_ = true;
    for (Vertex& vertex : vertices_) {
        Vector3f p(vertex.x, vertex.y, vertex.z);
        matrix.transformPoint(p);
        vertex.x = p[0];
        vertex.y = p[1];
        vertex.z = p[2];
    }
}

// The box is only extended, not reset: bounds of several meshes can be gathered in one, and a mesh
// without vertices leaves it as it was.
void AbstractVertexMesh::getBounds(const Transform& transform, TBoundingBox<3, float>& box) const {
    const bool placed = transform.getFlags() != 0;
    Matrix34f matrix;
    if (placed)
        transform.toMatrix(matrix);
    for (const Vertex& vertex : vertices_) {
        Vector3f p(vertex.x, vertex.y, vertex.z);
        if (placed)
            matrix.transformPoint(p);
        box.include(p);
    }
}

const VertexFormat& AbstractVertexMesh::getVertexFormat() const {
    if (textureCoordinates_)
        return normals_ ? VertexFormat::T2F_N3F_V3F : VertexFormat::T2F_V3F;
    return normals_ ? VertexFormat::N3F_V3F : VertexFormat::V3F;
}

void AbstractVertexMesh::upload() {
    if (!changed_)
        return;
    Graphics::RenderContext& context = renderContext();
    const VertexFormat& format = getVertexFormat();
    // The standard definition of a format has the format's stride.
    const auto size = static_cast<uint32_t>(format.getStride() * vertices_.size());

    if (size == 0) {
        vertexBuffer_.reset();
        changed_ = false;
        return;
    }
    // A buffer is bound to its vertex definition, so it is resized and reused only while the
    // format is the same object; after a switch of format a new one is made.
    if (vertexBuffer_ && &context.getVertexFormat(vertexBuffer_->getVertexDefinition()) == &format)
        vertexBuffer_->setSize(size);
    else
        vertexBuffer_ = context.createVertexBuffer(size, Graphics::BufferUsage::STATIC_DRAW,
                                                   format.getOrdinal());

    void* data = vertexBuffer_->lock(Graphics::BufferAccess::OVERWRITE);
    // The full format is copied in one block, which relies on Vertex being exactly u, v, nx, ny,
    // nz, x, y, z as floats without padding, 32 bytes. A change to Vertex must keep that or drop
    // this branch.
    if (&format == &VertexFormat::T2F_N3F_V3F) {
        std::memcpy(data, vertices_.data(), size);
    } else {
        auto* out = static_cast<float*>(data);
        for (const Vertex& vertex : vertices_) {
            // The order written has to match the format's name: texture coordinates, normal,
            // position. With texture coordinates alone that is 5 floats, or 20 bytes, a vertex.
            if (textureCoordinates_) {
                *out++ = vertex.u;
                *out++ = vertex.v;
            }
            if (normals_) {
                *out++ = vertex.nx;
                *out++ = vertex.ny;
                *out++ = vertex.nz;
            }
            *out++ = vertex.x;
            *out++ = vertex.y;
            *out++ = vertex.z;
        }
    }
    vertexBuffer_->unlock(data);
    // Cleared last, so an exception on the way leaves the mesh marked and the next call uploads
    // again.
    changed_ = false;
}

} // namespace Quor::Geometry
