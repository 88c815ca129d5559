/*
 * Drapes a circle over a height field and draws the result as one closed line. followTerrain does
 * the geometry: it rebuilds the whole mesh from the current radius, and renderContents only draws
 * what the last placement left there. The point lists are static and shared by the rings, so two
 * rings must not be draped at once on different threads.
 */
#include "game/entities/level/ScoringRing.h"

#include "engine/base/Engine.h"
#include "engine/geometry/HeightField.h"
#include "engine/geometry/MakeCircle.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/RenderContext.h"

#include <vector>

namespace Vantor::Entities {

namespace {

// Scratch lists that every ring reuses: the rings are draped one after another.
std::vector<Quor::Vector3f>& circlePoints() {
    static std::vector<Quor::Vector3f> points;
    return points;
}
std::vector<Quor::Vector3f>& drapedPoints() {
    static std::vector<Quor::Vector3f> points;
    return points;
}

} // namespace

ScoringRing::ScoringRing()
    : material_(new Quor::Graphics::FullMaterial),
      mesh_(new Quor::Geometry::VertexMesh(Quor::Graphics::DrawMode::LINE_STRIP)) {
    material_->setLit(false);
    // The vertex count of the part starts at 0, so nothing is drawn before the first placement.
    mesh_->addPart(Quor::Geometry::MeshPart(material_.get(), 0));
}

void ScoringRing::followTerrain(Quor::Geometry::HeightField& field,
                                const Quor::Matrix34f& parentWorld) {
    Actor::followTerrain(field, parentWorld);
    std::vector<Quor::Vector3f>& circle = circlePoints();
    std::vector<Quor::Vector3f>& draped = drapedPoints();
    Quor::Geometry::makeCircle(circle, radius_, CIRCLE_POINTS);
    Quor::Matrix34f intoField;
    getTransform().concatenate(intoField, parentWorld);
    field.projectPolyline(circle, true, draped, intoField);

    mesh_->setVertexCount(0);
    const size_t n = draped.size();
    if (n > 0) {
        // A line strip doesn't close itself, so i runs up to n and i % n wraps: with n = 30 there
        // are 31 vertices, the last a copy of draped[0].
        for (size_t i = 0; i <= n; ++i) {
            const Quor::Vector3f& p = draped[i % n];
            Quor::Geometry::AbstractVertexMesh::Vertex v;
            v.x = p[0];
            v.y = p[1];
            v.z = p[2];
            mesh_->appendVertex(v);
        }
    }
    // The count must match the n + 1 vertices appended above, or 0 when the projection gave no
    // points.
    mesh_->setPart(Quor::Geometry::MeshPart(material_.get(), n > 0 ? uint32_t(n + 1) : 0), 0);
}

void ScoringRing::renderContents() {
    Quor::Graphics::RenderContext* context = Engine::getInstance()->getRenderContext();
    if (context && context->getLineState())
        context->getLineState()->setWidth(LINE_WIDTH);
    mesh_->render();
}

} // namespace Vantor::Entities
