/*
 * Replaces a mesh's parts, the whole list or a single entry, by copies that share their materials
 * by reference.
 */
#include "engine/geometry/Mesh.h"

#include <stdexcept>

namespace Quor::Geometry {

void Mesh::setParts(const std::vector<MeshPart>& newParts) { parts = newParts; }

void Mesh::setPart(const MeshPart& part, size_t index) {
    // An index equal to the size is refused too, so this never appends.
    if (index >= parts.size())
        throw std::out_of_range("invalid vector<T> subscript");
    parts[index] = part;
}

} // namespace Quor::Geometry
