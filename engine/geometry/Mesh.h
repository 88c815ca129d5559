// A model made of parts, each drawn with its own material.
#pragma once
#include <cstddef>
#include <vector>
#include "engine/geometry/MeshPart.h"
#include "engine/geometry/ModelImpl.h"

namespace Quor::Geometry {

class Mesh : public ModelImpl {
public:
    void preRender() override {}
    void draw() override {}
    // A copy of the parts replaces the list.
    virtual void setParts(const std::vector<MeshPart>& parts);

    void addPart(const MeshPart& part) { parts.push_back(part); }
    // std::out_of_range for an index past the list; nothing changes then.
    void setPart(const MeshPart& part, size_t index);
    const std::vector<MeshPart>& getParts() const { return parts; }

protected:
    Mesh() = default;
    ~Mesh() override = default;

    std::vector<MeshPart> parts;
};

} // namespace Quor::Geometry
