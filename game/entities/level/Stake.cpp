/*
 * Uploads one segment to a static vertex buffer at construction and draws it from there each time,
 * followed by the children. Beside the child list of the base class it keeps rings_, which
 * addChild and removeChild update after the base has done its part, so rings can be reached
 * without searching the children.
 */
#include "game/entities/level/Stake.h"

#include "engine/base/Engine.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexFormat.h"
#include "game/entities/level/ScoringRing.h"

#include <algorithm>
#include <cstring>

namespace Vantor::Entities {

namespace {

// Two ends of three floats each: 2 * 3 * 4 = 24 bytes.
constexpr uint32_t SEGMENT_BYTES = 2 * 3 * sizeof(float);

} // namespace

Stake::Stake() : material_(new Quor::Graphics::FullMaterial) {
    material_->setColor(0.5f, 0.5f, 0.5f);
    material_->setLit(false);
    Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    vertexBuffer_ =
        context.createVertexBuffer(SEGMENT_BYTES, Quor::Graphics::BufferUsage::STATIC_DRAW,
                                   Quor::Graphics::VertexFormat::V3F.getOrdinal());
    void* data = vertexBuffer_->lock(Quor::Graphics::BufferAccess::OVERWRITE);
    if (data) {
        std::memcpy(data, segmentStart_.data(), 3 * sizeof(float));
        // The second end follows the first directly, 12 bytes in, as the three-float vertex format
        // expects.
        std::memcpy(static_cast<char*>(data) + 3 * sizeof(float), segmentEnd_.data(),
                    3 * sizeof(float));
        vertexBuffer_->unlock(data);
    }
}

Stake::~Stake() = default;

int32_t Stake::addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity> child) {
    const int32_t index = DefaultActorParent::addChild(child);
    // The typed handle yields null for a child of another class, so other children are added but
    // not listed.
    if (Quor::Entities::EntityHandle<ScoringRing>(child).get())
        rings_.emplace_back(child);
    return index;
}

bool Stake::removeChild(Quor::Entities::Entity* entity) {
    const bool removed = DefaultActorParent::removeChild(entity);
    if (removed && dynamic_cast<ScoringRing*>(entity)) {
        const Quor::Entities::EntityHandle<ScoringRing> ring(entity);
        auto it = std::find(rings_.begin(), rings_.end(), ring);
        if (it != rings_.end())
            rings_.erase(it);
    }
    return removed;
}

void Stake::renderContents() {
    Quor::Graphics::RenderContext& context = vertexBuffer_->getRenderContext();
    context.useMaterial(material_.get());
    // This width stays set while the children draw; a ring sets its own before it renders.
    if (Quor::Graphics::LineState* lines = context.getLineState())
        lines->setWidth(LINE_WIDTH);
    context.setVertexBuffer(vertexBuffer_.get());
    context.setIndexBuffer(nullptr);
    context.draw(Quor::Graphics::DrawMode::LINES, 0, 2);
    renderChildren();
}

void Stake::getSegmentDirection(Quor::Vector3f& out) const {
    // The difference is not normalised: start plus out gives the end exactly.
    for (int i = 0; i < 3; ++i)
        out[i] = segmentEnd_[i] - segmentStart_[i];
}

} // namespace Vantor::Entities
