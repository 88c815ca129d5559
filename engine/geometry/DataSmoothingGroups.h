// Splits a triangle mesh's vertices by smoothing group: the faces of one group that share a
// vertex keep sharing it, while every other group that reaches the vertex gets a copy of its
// own, appended after the existing vertices. So a crease shows wherever two groups meet.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/geometry/TriMesh.h"
#include "engine/std/TProcessor.h"

namespace Quor::Geometry {

class DataSmoothingGroups : public Std::TProcessor<TriMesh> {
public:
    static constexpr uint32_t NO_GROUP = 0xFFFFFFFFu;

    // One group per face, all NO_GROUP.
    explicit DataSmoothingGroups(size_t faceCount) : groups_(faceCount, NO_GROUP) {}

    // std::out_of_range for a face past the list.
    void setGroup(size_t face, uint32_t group) { groups_.at(face) = group; }
    uint32_t getGroup(size_t face) const { return groups_.at(face); }
    size_t getFaceCount() const { return groups_.size(); }

    // The first group to reach a vertex keeps it. Throws std::out_of_range when the mesh has
    // more faces than there are groups, or a corner past the vertex list.
    void process(TriMesh& mesh) override;

private:
    std::vector<uint32_t> groups_;
};

} // namespace Quor::Geometry
