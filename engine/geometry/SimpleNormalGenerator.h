// Gives every vertex of a triangle mesh the normalised sum of the unit normals of the faces
// that use it; each face counts once, whatever its area or its angle at the vertex. Only a
// degenerate face (its edges parallel) adds nothing, at any scale of the model.
#pragma once
#include "engine/geometry/TriMesh.h"
#include "engine/std/TProcessor.h"

namespace Quor::Geometry {

class SimpleNormalGenerator : public Std::TProcessor<TriMesh> {
public:
    // A vertex that no face of non-zero area touches keeps the zero normal rather than the
    // infinities that normalising nothing would give. Throws std::out_of_range for a face
    // corner past the vertex list.
    void process(TriMesh& mesh) override;
};

} // namespace Quor::Geometry
