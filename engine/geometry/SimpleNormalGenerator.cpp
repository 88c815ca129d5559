/*
 * Computes smooth vertex normals in passes over the mesh: it clears the normals, adds each face's
 * unit normal to its corners, then scales the sums to unit length. The sums build up in the
 * vertices' own normal fields, so a bad index that throws midway leaves them cleared or partly
 * summed.
 */
#include "engine/geometry/SimpleNormalGenerator.h"

#include <cmath>
#include <stdexcept>

namespace Quor::Geometry {

void SimpleNormalGenerator::process(TriMesh& mesh) {
    std::vector<AbstractVertexMesh::Vertex>& vertices = mesh.editVertices();
    for (auto& v : vertices)
        v.nx = v.ny = v.nz = 0.0f;

    for (const TriMesh::Face& face : mesh.getFaces()) {
        for (uint32_t index : face.index)
            if (index >= vertices.size())
                throw std::out_of_range("invalid vector<T> subscript");
        const auto& a = vertices[face.index[0]];
        const auto& b = vertices[face.index[1]];
        const auto& c = vertices[face.index[2]];
        // (c - b) x (a - b)
        const float ux = c.x - b.x, uy = c.y - b.y, uz = c.z - b.z;
        const float wx = a.x - b.x, wy = a.y - b.y, wz = a.z - b.z;
        // Points to the side from which a, b, c run counter-clockwise: (0,0,0), (1,0,0), (1,1,0)
        // give nz = 0 * 0 - 1 * -1 = 1.
        float nx = uy * wz - uz * wy;
        float ny = uz * wx - ux * wz;
        float nz = ux * wy - uy * wx;
        // Degenerate when the edges at b are (nearly) parallel: measured against the edges'
        // own lengths, so that the small faces of a model in metres still count.
        const float lengthSquared = nx * nx + ny * ny + nz * nz;
        const float edges = (ux * ux + uy * uy + uz * uz) * (wx * wx + wy * wy + wz * wz);
        // lengthSquared is edges times the squared sine of the angle at b, so the limit is a sine
        // of about 1e-6. The negated tests also skip NaN.
        if (!(lengthSquared > 0.0f) || !(lengthSquared >= 1e-12f * edges))
            continue;
        const float inverse = 1.0f / std::sqrt(lengthSquared);
        nx *= inverse;
        ny *= inverse;
        nz *= inverse;
        for (uint32_t index : face.index) {
            auto& v = vertices[index];
            v.nx += nx;
            v.ny += ny;
            v.nz += nz;
        }
    }

    for (auto& v : vertices) {
        const float length = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        // The sum is also zero where opposite face normals cancel.
        if (!(length > 0.0f))
            continue;
        const float inverse = 1.0f / length;
        v.nx *= inverse;
        v.ny *= inverse;
        v.nz *= inverse;
    }
    mesh.setNormals(true);
}

} // namespace Quor::Geometry
