/*
 * Walks the faces once and rewrites their corners in place, so that two groups stop sharing a
 * vertex; owner records which group holds an original vertex, and copies finds the duplicate
 * already made for another group.
 */
#include "engine/geometry/DataSmoothingGroups.h"

#include <stdexcept>
#include <unordered_map>

namespace Quor::Geometry {

void DataSmoothingGroups::process(TriMesh& mesh) {
    const std::vector<TriMesh::Face>& faces = mesh.getFaces();
    if (faces.size() > groups_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    const size_t originalCount = mesh.getVertexCount();
    std::vector<uint32_t> owner(originalCount, NO_GROUP);
    // (vertex, group) -> the copy made for that group.
    std::unordered_map<uint64_t, uint32_t> copies;

    std::vector<TriMesh::Face>& edited = mesh.editFaces();
    std::vector<AbstractVertexMesh::Vertex>& vertices = mesh.editVertices();
    for (size_t f = 0; f < edited.size(); ++f) {
        const uint32_t group = groups_[f];
        for (uint32_t& corner : edited[f].index) {
            // Copies sit at originalCount and above, but a corner is visited once, so the index
            // read here is still an original one.
            if (corner >= originalCount)
                throw std::out_of_range("invalid vector<T> subscript");
            uint32_t& own = owner[corner];
            if (own == group)
                continue;
            if (own == NO_GROUP) {
                own = group;
                continue;
            }
            // Vertex 3 of 8 reached by groups 1, 2 and 2: group 1 keeps 3, group 2 appends vertex
            // 8 and then finds it again under (3, 2).
            const uint64_t key = (uint64_t(corner) << 32) | group;
            auto found = copies.find(key);
            if (found != copies.end()) {
                corner = found->second;
                continue;
            }
            const auto copy = static_cast<uint32_t>(vertices.size());
            vertices.push_back(vertices[corner]);
            copies.emplace(key, copy);
            corner = copy;
        }
    }
}

} // namespace Quor::Geometry
