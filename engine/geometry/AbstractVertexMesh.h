// A mesh over a list of vertices kept in step with a vertex buffer lazily: every change
// marks the list changed, and the next preRender, getVertexBuffer or draw uploads it in the
// smallest standard layout that holds what the mesh uses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/geometry/Mesh.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/math/TMatrixMN.h"

namespace Quor::Graphics {
class VertexFormat;
}

namespace Quor::Geometry {

class AbstractVertexMesh : public Mesh {
public:
    // The layout of "T2F_N3F_V3F".
    struct Vertex {
        float u = 0.0f, v = 0.0f;
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    static_assert(sizeof(Vertex) == 32, "texture coordinates, normal, position");

    bool hasTextureCoordinates() const { return textureCoordinates_; }
    void setTextureCoordinates(bool value);
    bool hasNormals() const { return normals_; }
    void setNormals(bool value);

    const std::vector<Vertex>& getVertices() const { return vertices_; }
    std::vector<Vertex>& editVertices();
    // std::out_of_range past the list.
    const Vertex& getVertex(size_t index) const;
    Vertex& editVertex(size_t index);
    size_t getVertexCount() const { return vertices_.size(); }
    // New vertices are default records.
    void setVertexCount(size_t count);
    // The index of the new vertex.
    uint32_t appendVertex(const Vertex& vertex);

    // The upload, when something changed.
    void preRender() override;
    // Grows box by every position, mapped by transform when it has a part.
    void getBounds(const Transform& transform, TBoundingBox<3, float>& box) const override;

    // Moves every position; the exact identity changes nothing.
    virtual void transformVertices(const Matrix34f& matrix);
    // Uploads first when something changed; none for an empty mesh.
    virtual Graphics::VertexBuffer* getVertexBuffer();

    // The layout the two flags choose.
    const Graphics::VertexFormat& getVertexFormat() const;
    bool isChanged() const { return changed_; }

protected:
    AbstractVertexMesh() = default;
    ~AbstractVertexMesh() override = default;

private:
    void upload();

    bool textureCoordinates_ = false;
    bool normals_ = false;
    bool changed_ = true;
    std::vector<Vertex> vertices_;
    std::unique_ptr<Graphics::VertexBuffer> vertexBuffer_;
};

} // namespace Quor::Geometry
