// Finds smoothing groups from the mesh itself: faces that meet across an edge (shared in
// opposite directions, so that both are wound the same way) with normals within 45 degrees
// of each other are smooth together. The groups are the connected sets of such faces, each
// numbered by its lowest face index; the vertices are then split as DataSmoothingGroups does.
#pragma once
#include "engine/geometry/TriMesh.h"
#include "engine/std/TProcessor.h"

namespace Quor::Geometry {

class AutoSmoothingGroups : public Std::TProcessor<TriMesh> {
public:
    // The cosine of 45 degrees, the angle taken in single precision.
    static constexpr float DEFAULT_THRESHOLD = 0.70710677f;

    AutoSmoothingGroups() = default;

    float getThreshold() const { return threshold_; }

    // A face of zero area has no normal and stays in a group of its own.
    void process(TriMesh& mesh) override;

private:
    float threshold_ = DEFAULT_THRESHOLD;
};

} // namespace Quor::Geometry
