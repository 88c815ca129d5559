// The stake horseshoes are thrown at: a thin vertical segment 0.85 m high that the
// collision search tests against, drawn as a thick grey line. It keeps the list of the
// scoring rings that hang on it, in the order they were added.
#pragma once
#include "engine/entities/DefaultActorParent.h"
#include "engine/entities/EntityHandle.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

#include <memory>
#include <vector>

namespace Vantor::Entities {

class ScoringRing;

class Stake : public Quor::Entities::DefaultActorParent {
public:
    static constexpr float HEIGHT = 0.85f;
    static constexpr float LINE_WIDTH = 3.0f;

    // Writes the segment into its vertex buffer through the engine's render context.
    Stake();
    ~Stake() override;

    // A ring child is listed once for each time it is added.
    int32_t addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity> child) override;
    // A removed ring loses its first entry in the list.
    bool removeChild(Quor::Entities::Entity* entity) override;
    // The segment as a line, then the children.
    void renderContents() override;

    // From the foot to the top, in the stake's own frame.
    void getSegmentDirection(Quor::Vector3f& out) const;
    const Quor::Vector3f& getSegmentStart() const { return segmentStart_; }
    const Quor::Vector3f& getSegmentEnd() const { return segmentEnd_; }
    const std::vector<Quor::Entities::EntityHandle<ScoringRing>>& getRings() const {
        return rings_;
    }
    Quor::Graphics::FullMaterial* getMaterial() const { return material_.get(); }
    Quor::Graphics::VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }

private:
    Quor::Std::Ref<Quor::Graphics::FullMaterial> material_;
    std::vector<Quor::Entities::EntityHandle<ScoringRing>> rings_;
    Quor::Vector3f segmentStart_;
    Quor::Vector3f segmentEnd_{0.0f, 0.0f, HEIGHT};
    std::unique_ptr<Quor::Graphics::VertexBuffer> vertexBuffer_;
};

} // namespace Vantor::Entities
