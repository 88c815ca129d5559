// A run of a mesh drawn with one material: vertices in a vertex mesh, triangles in a
// triangle mesh.
#pragma once
#include <cstdint>
#include "engine/graphics/Material.h"
#include "engine/std/Ref.h"

namespace Quor::Geometry {

struct MeshPart {
    MeshPart() = default;
    // Takes a reference of its own on the material.
    MeshPart(Graphics::Material* partMaterial, uint32_t partCount) : count(partCount) {
        material = partMaterial;
    }

    Std::Ref<Graphics::Material> material; // may be none: the default material
    uint32_t count = 0;
};

} // namespace Quor::Geometry
