/*
 * Simulates one horseshoe as a rigid body and draws it. The constructor derives the sample points,
 * bounding sphere and inertia from four corners, and the later steps index into those points.
 * While inFlight_ is set, advance moves the body at constant velocities and drops a resting
 * contact that has left its triangle, and applyForces picks its step by the number of resting
 * contacts left. Impulses are worked out in body space, where the inertia is diagonal, and turned
 * to world space before they reach the velocities.
 */
#include "game/entities/physics/Horseshoe.h"

#include "engine/base/Engine.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/particles/CelestialBody.h"

#include <cmath>
#include <cstring>

namespace Vantor::Entities {

using Quor::Matrix33f;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// The outline every horseshoe without a model draws; the horseshoes alive share it.
Quor::Geometry::BufferMesh* sharedOutline = nullptr;

Vector3f cross(const Vector3f& a, const Vector3f& b) {
    Vector3f out;
    out.setCross(a, b);
    return out;
}

Vector3f times(const Matrix33f& M, const Vector3f& v) {
    Vector3f out;
    M.transformVector(out, v);
    return out;
}

// The body-space velocity change of the point p per impulse (over the mass) at p, inverted:
// the impulse that changes the point's velocity by a given amount. D is a diagonal inertia
// or inverse inertia; p lies in the outline's plane.
Matrix33f pointMatrix(const Vector3f& p, const Matrix33f& D, float m) {
    // As p has z = 0, the in-plane and z parts don't mix, and K is the determinant of the in-plane
    // 2x2 block. With m * D8 = 1 and p = (1, 0), K is 2, so M is 1 along the arm and 0.5 across
    // it: a push across the arm also turns the body, so half the impulse is enough.
    const float X = p[0], Y = p[1];
    const float D0 = D.at(0, 0), D4 = D.at(1, 1), D8 = D.at(2, 2);
    const float K = 1.0f + m * D8 * (X * X + Y * Y);
    const float L = 1.0f + m * (D4 * X * X + D0 * Y * Y);
    Matrix33f M;
    M.at(0, 0) = (1.0f + m * D8 * X * X) / K;
    M.at(0, 1) = m * D8 * X * Y / K;
    M.at(1, 0) = m * D8 * X * Y / K;
    M.at(1, 1) = (1.0f + m * D8 * Y * Y) / K;
    M.at(2, 2) = 1.0f / L;
    return M;
}

Vector3f transposeTimes(const Matrix33f& M, const Vector3f& v) {
    Vector3f out;
    for (int r = 0; r < 3; ++r)
        out[r] = M.at(0, r) * v[0] + M.at(1, r) * v[1] + M.at(2, r) * v[2];
    return out;
}

} // namespace

Horseshoe::Horseshoe(const Transform& placement, float scale) {
    Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    renderBuffer_ = context.createVertexBuffer(0, Quor::Graphics::BufferUsage::DYNAMIC_DRAW,
                                               Quor::Graphics::VertexFormat::V3F.getOrdinal());

    Transform scaling;
    scaling.setScale(scale);
    Quor::Matrix34f scaled, placed, model;
    scaling.toMatrix(scaled);
    placement.toMatrix(placed);
    model.setProduct(scaled, placed);
    modelPlacement_.setFromMatrix(model);

    // The origin is the centre of mass of three equal uniform rods: the middles of the sides lie
    // at y = 0.05 and that of the bottom at y = -0.1, which average to 0. The impulse formulas
    // rely on this, so moving a corner means shifting them all.
    for (const Vector3f& corner : {Vector3f(-0.15f, 0.2f, 0.0f), Vector3f(-0.15f, -0.1f, 0.0f),
                                   Vector3f(0.15f, -0.1f, 0.0f), Vector3f(0.15f, 0.2f, 0.0f)})
        hullCorners_.push_back(corner * scale);

    // The corners first, then the points between them along the three sides of the U; the
    // opening between the last corner and the first gets none.
    samplePoints_ = hullCorners_;
    // Half the gap between neighbouring points. At scale 1 a side is 0.3 long, so this is 0.3 / 18
    // = 0.0167 and the points stand 0.0333 apart. It is measured on the first side only and fits
    // the others because all three are equally long.
    sampleSpacing_ = (hullCorners_[1] - hullCorners_[0]).length() / float(2 * EDGE_SAMPLES - 2);
    for (size_t i = 1; i < hullCorners_.size(); ++i) {
        const Vector3f edge = hullCorners_[i] - hullCorners_[i - 1];
        const float edgeLength = edge.length();
        // At zero scale the edge has no direction; the zero vector avoids a division by zero.
        const Vector3f direction = edgeLength > 0.0f ? edge * (1.0f / edgeLength) : Vector3f();
        Vector3f p = hullCorners_[i - 1];
        for (uint32_t k = 0; k < EDGE_SAMPLES - 2; ++k) {
            p.addScaled(direction, 2.0f * sampleSpacing_);
            samplePoints_.push_back(p);
        }
    }

    // sharedOutline is a plain pointer that holds no reference; the outline_ members keep the mesh
    // alive. Its vertices have the scale of the horseshoe that built it.
    if (!sharedOutline) {
        const uint32_t bytes = uint32_t(hullCorners_.size() * sizeof(Vector3f));
        std::unique_ptr<Quor::Graphics::VertexBuffer> corners =
            context.createVertexBuffer(bytes, Quor::Graphics::BufferUsage::STATIC_DRAW,
                                       Quor::Graphics::VertexFormat::V3F.getOrdinal());
        void* data = corners->lock(Quor::Graphics::BufferAccess::OVERWRITE);
        if (data) {
            std::memcpy(data, hullCorners_.data(), bytes);
            corners->unlock(data);
        }
        auto* mesh = new Quor::Geometry::BufferMesh(std::move(corners), nullptr,
                                                    Quor::Graphics::DrawMode::LINE_STRIP,
                                                    uint32_t(hullCorners_.size()));
        Quor::Std::Ref<Quor::Graphics::FullMaterial> material(new Quor::Graphics::FullMaterial);
        material->setLit(false);
        mesh->addPart(Quor::Geometry::MeshPart(material.get(), uint32_t(hullCorners_.size())));
        outline_ = Quor::Std::Ref<Quor::Geometry::BufferMesh>(mesh);
        sharedOutline = mesh;
    } else {
        outline_ = sharedOutline;
    }

    Quor::BoundingBox3f box;
    for (const Vector3f& corner : hullCorners_)
        box.include(corner);
    boundingSphere_.valid = box.isValid();
    boundingSphere_.centre = (box.min + box.max) * 0.5f;
    // The centre is (0, 0.05, 0) at scale 1 and the radius 0.212, half the box's diagonal, so the
    // sphere passes through all four corners.
    boundingSphere_.radius = (box.max - boundingSphere_.centre).length();

    // A quaternion takes half the angle, so -45 degrees here is a turn of -90 degrees about x.
    const float half = -45.0f / DEGREES_PER_RADIAN;
    restRotation_ = TQuaternion(std::cos(half), std::sin(half), 0.0f, 0.0f);
    gravity_ = Quor::Particles::CelestialBody::getEarth().getAcceleration(0.0f);
    length_ = hullCorners_[0][1] - hullCorners_[1][1];

    // The inertia of three rods of mass_ / 3 and length_ each about the origin. For a flat body
    // the z moment is the sum of the other two: 4/12 + 7/12 = 11/12 of k. At scale 1, k is 0.303.
    const float k = mass_ * length_ * length_ / 3.0f;
    inertia_.at(0, 0) = k / 3.0f;
    inertia_.at(1, 1) = 7.0f * k / 12.0f;
    inertia_.at(2, 2) = 11.0f * k / 12.0f;
    inertia_.invertSymmetric(inverseInertia_);

    // Must follow the setting of restRotation_, which it copies into the transform.
    placeAtRest();
    resetPendingContacts();
}

Horseshoe::~Horseshoe() {
    // A count of one means this is the last horseshoe using the mesh. The shared pointer has to be
    // cleared before the release, or the next horseshoe would take up a destroyed mesh.
    if (outline_ && outline_->getRefCount() == 1)
        sharedOutline = nullptr;
    outline_.reset();
}

void Horseshoe::renderContents() {
    Quor::Graphics::RenderContext& context = renderBuffer_->getRenderContext();
    if (getConstruct()) {
        context.pushTransform(Quor::Graphics::MatrixMode::VIEW, modelPlacement_);
        ConstructActor::renderContents();
        context.popTransform(Quor::Graphics::MatrixMode::VIEW, modelPlacement_);
        return;
    }
    const std::vector<Quor::Geometry::MeshPart>& parts = outline_->getParts();
    context.useMaterial(parts.empty() ? nullptr : parts[0].material.get());
    context.setColorRGB(colour_[0], colour_[1], colour_[2]);
    Quor::Graphics::LineState* lines = context.getLineState();
    // The line width belongs to the context, so it is put back after drawing.
    const float width = lines ? lines->getWidth() : 1.0f;
    if (lines)
        lines->setWidth(OUTLINE_WIDTH);
    outline_->render();
    if (lines)
        lines->setWidth(width);
}

void Horseshoe::resetPendingContacts() {
    pendingContactCount_ = 0;
    for (ContactEvent& slot : pendingContacts_)
        slot = ContactEvent();
}

void Horseshoe::addPendingContact(const ContactEvent& contact) {
    // This comes first so that a point already resting can't restart the set, however early its
    // time.
    if (hasRestingContact(contact.point))
        return;
    if (pendingContactCount_ > 0) {
        const float time = pendingContacts_[0].time;
        if (contact.time > time)
            return;
        // Times are compared exactly. With points 0 and 3 held at 0.02, point 5 at 0.02 joins
        // them, at 0.03 it is ignored, and at 0.01 it replaces both.
        if (contact.time == time) {
            for (uint32_t i = 0; i < pendingContactCount_; ++i)
                if (pendingContacts_[i].point == contact.point)
                    return;
            if (pendingContactCount_ < MAX_PENDING_CONTACTS)
                pendingContacts_[pendingContactCount_++] = contact;
            return;
        }
        // Earlier: the contacts found so far will not happen.
        resetPendingContacts();
    }
    pendingContacts_[0] = contact;
    pendingContactCount_ = 1;
}

bool Horseshoe::hasRestingContact(uint32_t point) const {
    for (const RestingContact& contact : restingContacts_)
        if (contact.point == point)
            return true;
    return false;
}

void Horseshoe::addRestingContact(uint32_t point, const Vector3f& normal, float offset,
                                  const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    // Nothing here looks for duplicates: the point must not be resting already, since
    // solveTwoPoints divides by the distance between its two points.
    restingContacts_.push_back(RestingContact{point, normal, offset, a, b, c});
}

void Horseshoe::placeAtRest() {
    velocity_.setZero();
    inFlight_ = false;
    restingContacts_.clear();
    Transform& transform = editTransform();
    transform.editRotation() = restRotation_;
    transform.editTranslation() = restPosition_;
}

void Horseshoe::returnToRest(float duration) { moveTo(restPosition_, restRotation_, duration); }

void Horseshoe::stopIfSupported() {
    if (restingContacts_.size() >= 3)
        stop();
}

void Horseshoe::stop() {
    velocity_.setZero();
    angularVelocity_.setZero();
    inFlight_ = false;
}

Vector3f Horseshoe::toWorld(Vector3f v) const {
    // Only the rotation is applied, which suits directions and arms; a position also needs the
    // translation, as in samplePointInWorld.
    getTransform().getRotation().rotate(v);
    return v;
}

Vector3f Horseshoe::toBody(Vector3f v) const {
    getTransform().getRotation().inverseRotate(v);
    return v;
}

Vector3f Horseshoe::samplePointInWorld(uint32_t index) const {
    return toWorld(samplePoints_[index]) + getTransform().getTranslation();
}

void Horseshoe::advance(float dt) {
    if (!inFlight_)
        return;
    Transform& transform = editTransform();
    // Saved before anything moves, so it holds the placement at the start of this step.
    getPreviousTransform() = transform;
    TQuaternion& rotation = transform.editRotation();
    const float w = angularVelocity_.length();
    const Vector3f axis = w == 0.0f ? Vector3f() : angularVelocity_ * (1.0f / w);
    // fromAxisAngle is given degrees: 2 rad/s over 0.01 s is 0.02 rad, or 1.146 degrees.
    const TQuaternion turn = TQuaternion::fromAxisAngle(w * dt * DEGREES_PER_RADIAN, axis);
    // The turn goes on the left because the angular velocity is in world axes. Normalizing
    // afterwards keeps rounding errors from building up over many steps.
    rotation = turn * rotation;
    if (rotation.normSquared() != 1.0f)
        rotation.normalize();
    transform.editTranslation().addScaled(velocity_, dt);
    dropLostContact();
}

void Horseshoe::dropLostContact() {
    for (size_t i = restingContacts_.size(); i-- > 0;) {
        const RestingContact& contact = restingContacts_[i];
        if (!pointInTriangle(samplePointInWorld(contact.point), contact.vertexA, contact.vertexB,
                             contact.vertexC)) {
            // Erasing ends the life of the reference and shifts later entries, so the walk stops
            // here. Going from the back, it is the most recently added lost contact that goes;
            // another one waits for the next call.
            restingContacts_.erase(restingContacts_.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

bool Horseshoe::contactTimeRunsOut(float h) {
    // The time runs on while one or two points rest, even if they change, and only a force step
    // with no resting contact sets it back to zero.
    contactTime_ += h;
    if (contactTime_ > contactTimeLimit_) {
        stop();
        return true;
    }
    return false;
}

void Horseshoe::applyForces(float h) {
    // Written as a negation so that a NaN step is refused too.
    if (!inFlight_ || !(h > 0.0f))
        return;
    const float m = mass_, g = gravity_;
    const Vector3f down(0.0f, 0.0f, -g);

    switch (restingContacts_.size()) {
    case 0:
        contactTime_ = 0.0f;
        velocity_.addScaled(down, h);
        return;
    case 1: {
        if (contactTimeRunsOut(h))
            return;
        const Vector3f& p = samplePoints_[restingContacts_[0].point];
        // The point's world velocity is that of the body plus w x r, so the arm has to be turned
        // to world axes first.
        const Vector3f u = velocity_ + cross(angularVelocity_, toWorld(p));
        // The change that leaves the point at rest once gravity has acted for h.
        const Vector3f du = toBody(-u) - toBody(down) * h;
        const Vector3f dv = times(pointMatrix(p, inertia_, m), du);
        const Vector3f wb = toBody(angularVelocity_);
        const Vector3f torque = cross(p, dv) - cross(wb, times(inertia_, wb)) * h;
        angularVelocity_ += toWorld(times(inverseInertia_, torque));
        velocity_ += toWorld(dv);
        velocity_[2] -= g * h;
        return;
    }
    case 2: {
        if (contactTimeRunsOut(h))
            return;
        const Vector3f& p0 = samplePoints_[restingContacts_[0].point];
        const Vector3f& p1 = samplePoints_[restingContacts_[1].point];
        const Vector3f u0 = velocity_ + cross(angularVelocity_, toWorld(p0));
        const Vector3f u1 = velocity_ + cross(angularVelocity_, toWorld(p1));
        const Vector3f wb = toBody(angularVelocity_);
        const Vector3f G = times(inverseInertia_, cross(wb, times(inertia_, wb)));
        // Gravity is subtracted from the velocity at the end of this case, so the impulses are
        // asked for the same g * h upwards in advance.
        const Vector3f lift(0.0f, 0.0f, g * h);
        const Vector3f du0 = toBody(lift - u0) - cross(p0, G) * h;
        const Vector3f du1 = toBody(lift - u1) - cross(p1, G) * h;
        Vector3f P0, P1;
        solveTwoPoints(p0, p1, du0, du1, P0, P1);
        // P0 and P1 are already divided by the mass: they add to the velocity as they are, but
        // their torque needs the mass back before the inverse inertia is applied.
        angularVelocity_ += toWorld(times(inverseInertia_, (cross(p0, P0) + cross(p1, P1)) * m));
        velocity_ += toWorld(P0 + P1);
        velocity_[2] -= g * h;
        return;
    }
    default:
        stop();
        return;
    }
}

Vector3f Horseshoe::pointImpulse(const Vector3f& p, const Vector3f& du) const {
    return times(pointMatrix(p, inverseInertia_, mass_), du);
}

void Horseshoe::applyImpulse(const Vector3f& p, const Vector3f& P) {
    // Together with pointImpulse this changes the velocity of p by exactly du, up to rounding.
    // Both arguments are in body space.
    angularVelocity_ += toWorld(times(inverseInertia_, cross(p, P) * mass_));
    velocity_ += toWorld(P);
}

// The coupling matrix C below is the change at the second point per impulse at the first,
// taken through the first point's own response: d must use its transpose and P0 C itself,
// or the points miss their targets and the solve feeds energy in.
void Horseshoe::solveTwoPoints(const Vector3f& p0, const Vector3f& p1, const Vector3f& du0,
                               const Vector3f& du1, Vector3f& P0, Vector3f& P1) const {
    const Matrix33f& J = inverseInertia_;
    const float m = mass_;
    const float J0 = J.at(0, 0), J4 = J.at(1, 1), J8 = J.at(2, 2);
    const float X0 = p0[0], Y0 = p0[1], X1 = p1[0], Y1 = p1[1];
    const float dX = X1 - X0, dY = Y1 - Y0, e = m * J8;
    const float K0 = 1.0f + e * (X0 * X0 + Y0 * Y0);
    const float L0 = 1.0f + m * (J4 * X0 * X0 + J0 * Y0 * Y0);
    Matrix33f C;
    C.at(0, 0) = (1.0f + e * (X0 * X0 + Y0 * Y1)) / K0;
    C.at(0, 1) = -e * Y0 * dX / K0;
    C.at(1, 0) = -e * X0 * dY / K0;
    C.at(1, 1) = (1.0f + e * (X0 * X1 + Y0 * Y0)) / K0;
    C.at(2, 2) = (1.0f + m * (J4 * X0 * X1 + J0 * Y0 * Y1)) / L0;

    // What the second point still lacks once the first has been given du0 on its own.
    const Vector3f d = du1 - transposeTimes(C, du0);
    const float l = std::sqrt(dX * dX + dY * dY);
    // In the plane only the part of d across the line p0-p1 can be met, as the distance between
    // the points is fixed. With dX = 0.3 and dY = 0, sigma is -d[1] and P1 gets lambda * d[1]
    // along y and nothing along x. The points must differ, or l is zero.
    const float sigma = (d[0] * dY - d[1] * dX) / l;
    const float lambda = K0 / (e * l * l);
    const float cross01 = X1 * Y0 - Y1 * X0;
    P1 =
        Vector3f(sigma * lambda * dY / l, -sigma * lambda * dX / l,
                 (L0 / m) * d[2] / (J0 * dY * dY + J4 * dX * dX + m * J4 * J0 * cross01 * cross01));
    // P1 also moves the first point, so P0 gives up that share; P1 therefore has to be known
    // first.
    P0 = times(pointMatrix(p0, J, m), du0) - times(C, P1);
}

} // namespace Vantor::Entities
