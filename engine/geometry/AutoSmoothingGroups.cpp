/*
 * Flood-fills smoothing groups over the faces: it computes unit face normals, indexes the faces by
 * directed edge, then spreads a group from each face that has none yet across edges whose normals
 * agree. The finished group numbers go to DataSmoothingGroups, which works on the mesh itself. The
 * face and vertex lists are references into that mesh, so they are read only before this last
 * call.
 */
#include "engine/geometry/AutoSmoothingGroups.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>
#include "engine/geometry/DataSmoothingGroups.h"

namespace Quor::Geometry {

namespace {

struct FaceNormal {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool valid = false;
};

// The direction is part of the key: edge (1, 2) gives 0x0000000100000002 and (2, 1) gives
// 0x0000000200000001. The cast must come before the shift, or the upper half would be lost.
uint64_t edgeKey(uint32_t from, uint32_t to) { return (uint64_t(from) << 32) | to; }

} // namespace

void AutoSmoothingGroups::process(TriMesh& mesh) {
    const std::vector<TriMesh::Face>& faces = mesh.getFaces();
    const std::vector<AbstractVertexMesh::Vertex>& vertices = mesh.getVertices();
    const size_t faceCount = faces.size();

    std::vector<FaceNormal> normals(faceCount);
    for (size_t f = 0; f < faceCount; ++f) {
        // Checked here because the accesses below use plain subscripts; a throw at this point
        // leaves the mesh untouched.
        for (uint32_t index : faces[f].index)
            if (index >= vertices.size())
                throw std::out_of_range("invalid vector<T> subscript");
        const auto& a = vertices[faces[f].index[0]];
        const auto& b = vertices[faces[f].index[1]];
        const auto& c = vertices[faces[f].index[2]];
        const float ux = c.x - b.x, uy = c.y - b.y, uz = c.z - b.z;
        const float wx = a.x - b.x, wy = a.y - b.y, wz = a.z - b.z;
        FaceNormal& n = normals[f];
        // The cross product (c - b) x (a - b): for a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) it
        // is (0, 0, 1).
        n.x = uy * wz - uz * wy;
        n.y = uz * wx - ux * wz;
        n.z = ux * wy - uy * wx;
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        const float inverse = 1.0f / length;
        n.x *= inverse;
        n.y *= inverse;
        n.z *= inverse;
        // A zero length makes the inverse infinite and 0 times infinity NaN, which this test
        // catches.
        n.valid = std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z);
    }

    // Every face by each of its directed edges (c, a), (a, b), (b, c); a neighbour across the
    // edge (p, q) is a face holding the edge (q, p).
    std::unordered_multimap<uint64_t, uint32_t> byEdge;
    byEdge.reserve(faceCount * 3);
    for (size_t f = 0; f < faceCount; ++f) {
        const uint32_t* i = faces[f].index;
        byEdge.emplace(edgeKey(i[2], i[0]), uint32_t(f));
        byEdge.emplace(edgeKey(i[0], i[1]), uint32_t(f));
        byEdge.emplace(edgeKey(i[1], i[2]), uint32_t(f));
    }

    DataSmoothingGroups groups(faceCount);
    std::vector<uint32_t> pending;
    for (size_t seed = 0; seed < faceCount; ++seed) {
        if (groups.getGroup(seed) != DataSmoothingGroups::NO_GROUP)
            continue;
        const auto group = static_cast<uint32_t>(seed);
        groups.setGroup(seed, group);
        pending.assign(1, group);
        while (!pending.empty()) {
            const uint32_t current = pending.back();
            pending.pop_back();
            const FaceNormal& n = normals[current];
            if (!n.valid)
                continue;
            const uint32_t* i = faces[current].index;
            const uint32_t edges[3][2] = {{i[2], i[0]}, {i[0], i[1]}, {i[1], i[2]}};
            for (const auto& edge : edges) {
                auto range = byEdge.equal_range(edgeKey(edge[1], edge[0]));
                for (auto it = range.first; it != range.second; ++it) {
                    const uint32_t other = it->second;
                    if (groups.getGroup(other) != DataSmoothingGroups::NO_GROUP)
                        continue;
                    const FaceNormal& m = normals[other];
                    // Neighbours are compared with each other, not with the seed, so a chain of
                    // faces turning 30 degrees at a time stays one group even when its ends differ
                    // by 60.
                    if (!m.valid || n.x * m.x + n.y * m.y + n.z * m.z < threshold_)
                        continue;
                    // Marked when queued rather than when handled, so no face enters the list
                    // twice.
                    groups.setGroup(other, group);
                    pending.push_back(other);
                }
            }
        }
    }
    groups.process(mesh);
}

} // namespace Quor::Geometry
