// An indexed triangle mesh: faces of three vertex indices, each part its count of triangles.
// The faces reach an index buffer lazily, as the vertices reach the vertex buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/geometry/AbstractVertexMesh.h"
#include "engine/graphics/IndexBuffer.h"

namespace Quor::Geometry {

class TriMesh : public AbstractVertexMesh {
public:
    struct Face {
        uint32_t index[3] = {0, 0, 0};
    };
    static_assert(sizeof(Face) == 12, "three 32-bit indices");

    TriMesh() = default;

    const std::vector<Face>& getFaces() const { return faces_; }
    std::vector<Face>& editFaces();
    void addFace(const Face& face);
    void reserveFaces(size_t count) { faces_.reserve(count); }
    // True when every index of every face names a vertex.
    bool checkFaces() const;

    // The vertex upload, then the index update.
    void preRender() override;
    // A part of no triangles applies no material; the next part starts at the same index.
    void draw() override;
    // Updates first when the faces changed; none for a mesh without faces.
    virtual Graphics::IndexBuffer* getIndexBuffer();

protected:
    ~TriMesh() override = default;

private:
    void updateIndices();

    std::vector<Face> faces_;
    bool facesChanged_ = true;
    std::unique_ptr<Graphics::IndexBuffer> indexBuffer_;
};

} // namespace Quor::Geometry
