// The horseshoes' shadows: each outline is cast straight down onto the terrain triangles
// on the processor and drawn as wide lines that multiply the terrain's colour. A shadow is
// rebuilt only when its horseshoe or the level's actors moved.
#include "engine/base/Engine.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/LevelOwner.h"
#include "game/entities/physics/Collision.h"
#include "game/entities/physics/Horseshoe.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vantor::Entities {

using Quor::Vector3f;

namespace {

constexpr float SHADOW_WIDTH = 5.0f;
constexpr uint32_t POINT_BYTES = 3 * sizeof(float);
// A shadow's buffer only grows, at least to this and by doubling, and the draw takes the
// part in use: a moving shadow's size changes every frame and must not reallocate.
constexpr uint32_t LEAST_SHADOW_BYTES = 512 * POINT_BYTES;

// Writes the points into the start of the buffer, making it larger first when they don't fit.
void storeShadow(Quor::Graphics::VertexBuffer& buffer, const std::vector<Vector3f>& points) {
    const uint32_t bytes = uint32_t(points.size()) * POINT_BYTES;
    if (bytes == 0)
        return;
    if (bytes > buffer.getSize())
        buffer.setSize(std::max({bytes, 2 * buffer.getSize(), LEAST_SHADOW_BYTES}));
    void* data = buffer.lock(Quor::Graphics::BufferAccess::OVERWRITE);
    std::memcpy(data, points.data(), bytes);
    buffer.unlock(data);
}

} // namespace

void Level::renderShadows() {
    LevelOwner* rules = getOwner();
    if (!rules || rules->getHorseshoes().empty() || !heightField_)
        return;
    // The light stands straight above each corner, as high as the first horseshoe is big.
    float lift = -1.0f;
    for (const auto& handle : rules->getHorseshoes())
        if (Horseshoe* h = handle.get()) {
            lift = h->getBoundingSphere().radius;
            break;
        }
    if (lift < 0.0f)
        return;
    const Vector3f up(0.0f, 0.0f, lift);
    const Quor::Transform& field = heightField_->getTransform();

    Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    context.useMaterial(shadowMaterial_.get());
    if (Quor::Graphics::LineState* lines = context.getLineState())
        lines->setWidth(SHADOW_WIDTH);

    for (const auto& handle : rules->getHorseshoes()) {
        Horseshoe* h = handle.get();
        if (!h)
            continue;
        Quor::Graphics::VertexBuffer* buffer = h->getRenderBuffer();
        if (placementChanged_ || h->isDirty() || h->getShadowVertexCount() == 0) {
            shadowPoints_.clear();
            const std::vector<Vector3f>& hull = h->getHullCorners();
            if (hull.size() < 2)
                continue;
            // Kept between frames: a horseshoe in the hand is cast anew every frame.
            std::vector<Vector3f>& corners = shadowCorners_;
            corners.assign(hull.begin(), hull.end());
            for (Vector3f& corner : corners) {
                h->localToWorldPoint(corner);
                field.inverseTransformPoint(corner);
            }
            const Quor::BoundingBox3f& bounds = heightField_->getBounds();
            for (size_t k = 0; k + 1 < corners.size(); ++k) {
                const Vector3f& p0 = corners[k];
                const Vector3f& p1 = corners[k + 1];
                const Vector3f a0 = p0 + up, a1 = p1 + up;
                Vector3f normal;
                if (!triangleNormal(p0, p1, a0, normal))
                    continue;
                const Plane cut{normal[0], normal[1], normal[2], normal.dot(p0)};
                Quor::BoundingBox3f box;
                box.include(Vector3f(p0[0], p0[1], bounds.min[2] - 1.0f));
                box.include(Vector3f(p1[0], p1[1], bounds.max[2] + 1.0f));
                if (!box.intersects(bounds))
                    continue;
                heightField_->getGeometryInBox(box, shadowTriangles_, shadowPlanes_, shadowEdges_);
                const int axis = std::fabs(p0[1] - p1[1]) >= std::fabs(p0[0] - p1[0]) ? 1 : 0;
                const bool firstLow = p0[axis] <= p1[axis];
                const Vector3f& lo = firstLow ? p0 : p1;
                const Vector3f& loLight = firstLow ? a0 : a1;
                const Vector3f& hi = firstLow ? p1 : p0;
                const Vector3f& hiLight = firstLow ? a1 : a0;
                for (size_t i = 0; i < shadowTriangles_.size(); ++i) {
                    Vector3f ends[2];
                    if (!polygonPlaneCrossing(shadowTriangles_[i].vertices, 3, cut, ends[0],
                                              ends[1]))
                        continue;
                    for (Vector3f& end : ends) {
                        // Past the outline's end, the shadow stops under that end.
                        if (end[axis] > hi[axis])
                            segmentPlaneIntersection(shadowPlanes_[i], end, hi, hiLight);
                        else if (end[axis] < lo[axis])
                            segmentPlaneIntersection(shadowPlanes_[i], end, lo, loLight);
                        field.transformPoint(end);
                        shadowPoints_.push_back(end);
                    }
                }
            }
            storeShadow(*buffer, shadowPoints_);
            h->setShadowVertexCount(uint32_t(shadowPoints_.size()));
        }
        // Never past the buffer's end, whoever set its size.
        const uint32_t count = std::min(h->getShadowVertexCount(), buffer->getSize() / POINT_BYTES);
        if (count == 0)
            continue;
        context.setVertexBuffer(buffer);
        context.setIndexBuffer(nullptr);
        context.draw(Quor::Graphics::DrawMode::LINES, 0, count);
    }
}

} // namespace Vantor::Entities
