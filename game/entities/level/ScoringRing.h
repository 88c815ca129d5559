// A scoring ring: a circle of some radius around a stake, laid on the terrain as a thin line
// in the ring's colour. The rules make the rings, size and colour them and measure throws
// against them; the outline is draped anew every time the level sets its actors down.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/geometry/VertexMesh.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/std/Ref.h"

#include <cstdint>

namespace Vantor::Entities {

class ScoringRing : public Quor::Entities::Actor {
public:
    // Points of the circle before it is draped.
    static constexpr uint32_t CIRCLE_POINTS = 24;
    static constexpr float LINE_WIDTH = 1.0f;

    ScoringRing();
    ~ScoringRing() override = default;

    float getRadius() const { return radius_; }
    // Shows on the terrain after the next placement.
    void setRadius(float radius) { radius_ = radius; }
    void setColor(float red, float green, float blue) { material_->setColor(red, green, blue); }

    // Sets the ring down like any actor, then drapes its circle over the field: the strip
    // ends where it started.
    void followTerrain(Quor::Geometry::HeightField& field,
                       const Quor::Matrix34f& parentWorld) override;
    void renderContents() override;

    Quor::Geometry::VertexMesh& getMesh() const { return *mesh_; }
    Quor::Graphics::FullMaterial& getMaterial() const { return *material_; }

private:
    float radius_ = 0.0f;
    Quor::Std::Ref<Quor::Graphics::FullMaterial> material_;
    Quor::Std::Ref<Quor::Geometry::VertexMesh> mesh_;
};

} // namespace Vantor::Entities
