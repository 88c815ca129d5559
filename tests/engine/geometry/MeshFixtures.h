// Small triangle meshes for the mesh processors and the importer's checks.
#pragma once
#include <array>
#include <cmath>
#include <vector>
#include "engine/geometry/TriMesh.h"
#include "engine/std/Ref.h"

namespace QuorTest {

using Quor::Geometry::TriMesh;
using Vertex = Quor::Geometry::AbstractVertexMesh::Vertex;
using MeshRef = Quor::Std::Ref<TriMesh>;

inline MeshRef makeMesh(const std::vector<std::array<float, 3>>& positions,
                        const std::vector<std::array<uint32_t, 3>>& faces) {
    MeshRef mesh(new TriMesh());
    for (const auto& p : positions) {
        Vertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        mesh->appendVertex(v);
    }
    for (const auto& f : faces) {
        TriMesh::Face face;
        face.index[0] = f[0];
        face.index[1] = f[1];
        face.index[2] = f[2];
        mesh->addFace(face);
    }
    return mesh;
}

// The unit cube on 8 shared corners, every face wound counter-clockwise from outside.
inline MeshRef makeCube() {
    return makeMesh(
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 2, 1},
         {0, 3, 2}, // -z
         {4, 5, 6},
         {4, 6, 7}, // +z
         {0, 1, 5},
         {0, 5, 4}, // -y
         {2, 3, 7},
         {2, 7, 6}, // +y
         {1, 2, 6},
         {1, 6, 5}, // +x
         {0, 4, 7},
         {0, 7, 3}}); // -x
}

// An open cylinder of `sides` quads round the z axis on shared vertices (bottom ring, then
// top ring), wound outwards.
inline MeshRef makeCylinder(int sides) {
    std::vector<std::array<float, 3>> positions;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < sides; ++i) {
            const double a = 2 * M_PI * i / sides;
            positions.push_back({float(std::cos(a)), float(std::sin(a)), float(ring)});
        }
    std::vector<std::array<uint32_t, 3>> faces;
    for (int i = 0; i < sides; ++i) {
        const uint32_t j = uint32_t((i + 1) % sides), b = uint32_t(i), t = uint32_t(i + sides),
                       tj = j + uint32_t(sides);
        faces.push_back({b, j, tj});
        faces.push_back({b, tj, t});
    }
    return makeMesh(positions, faces);
}

// The face normal as the processors form it, (c - b) x (a - b), of unit length.
inline std::array<float, 3> faceNormal(const TriMesh& mesh, size_t face) {
    const TriMesh::Face& f = mesh.getFaces()[face];
    const Vertex& a = mesh.getVertex(f.index[0]);
    const Vertex& b = mesh.getVertex(f.index[1]);
    const Vertex& c = mesh.getVertex(f.index[2]);
    const float u[3] = {c.x - b.x, c.y - b.y, c.z - b.z}, w[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
    std::array<float, 3> n = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                              u[0] * w[1] - u[1] * w[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& x : n)
        x /= length;
    return n;
}

} // namespace QuorTest
