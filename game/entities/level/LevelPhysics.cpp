// The level's physics step: the collision search, the flight of the horseshoes from event
// to event, the response to each contact, and the retrieval of the horseshoes.
#include "engine/effects/Dust.h"
#include "engine/entities/Camera.h"
#include "engine/entities/EntityParent.h"
#include "engine/entities/Game.h"
#include "engine/io/Logger.h"
#include "game/config/SoundCue.h"
#include "game/config/SoundCues.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/LevelOwner.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/physics/SinePath.h"

#include <algorithm>
#include <cmath>

namespace Vantor::Entities {

using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::EntityHandle;

namespace {

// A corner closer than this to a terrain triangle touches it.
constexpr float SKIN = 0.03f;
// The stake's faces stand this far from its axis; a contact's line on a face is twice as
// wide as its triangle.
constexpr float STAKE_HALF_WIDTH = 0.04f;
constexpr float STAKE_CONTACT_HALF_WIDTH = 0.02f;
const Vector3f STAKE_NORMALS[4] = {Vector3f(0.0f, -1.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                   Vector3f(0.0f, 1.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f)};
const Vector3f UP(0.0f, 0.0f, 1.0f);
// The floor's contact triangle, which every point of any throw lies in.
const Vector3f FLOOR_A(-10000.0f, 5000.0f, -1.0f), FLOOR_B(5000.0f, -10000.0f, -1.0f),
    FLOOR_C(5000.0f, 5000.0f, -1.0f);
constexpr uint32_t CORNERS = 4;
// Contacts this close in time happen together: they form one event, which rounding in the
// root search must not split.
constexpr float SIMULTANEOUS = 1e-5f;
// The most physics steps one frame is cut into.
constexpr uint32_t MAX_PHYSICS_STEPS = 100;

// A contact point faster than this (squared) hits hard: dust and a sound.
constexpr float HARD_HIT = 3.24f;

// How far up a contact's normal leans (its z) tells what was hit. The stake's faces stand
// upright (z 0); the ground leans up, but a steep slope bounces like a wall, and three
// contacts on nothing but walls would hang the horseshoe in the air.
constexpr float GROUND_NORMAL_Z = 0.01f;
// The cue of a hard hit only tells the stake from the terrain, steep or not.
constexpr float GROUND_SOUND_NORMAL_Z = 0.001f;
// A bounce at two points is damped like the ground's only off a surface leaning up more than
// this: between the two slopes one point bounces off the ground, two bounce off a wall.
constexpr float TWO_POINT_GROUND_NORMAL_Z = 0.1f;

bool isGround(const Vector3f& normal) { return normal[2] > GROUND_NORMAL_Z; }

// How a contact point leaves its surface: the share of its speed into the surface that it
// gets back outward (restitution), and the share of its sliding that it keeps.
struct Bounce {
    float restitution;
    float keptSliding;
};
// The ground swallows most of a hit and of the sliding; the stake and steep faces throw
// the horseshoe back.
constexpr Bounce GROUND_BOUNCE{0.25f, 0.2f};
constexpr Bounce WALL_BOUNCE{0.5f, 0.7f};
constexpr Bounce TWO_POINT_GROUND_BOUNCE{0.2f, 0.1f};
constexpr Bounce TWO_POINT_WALL_BOUNCE{0.7f, 0.7f};

// A contact point leaving its surface no faster than this keeps resting on it.
constexpr float RESTING_SPEED = 0.05f;
constexpr float RETRIEVAL_SECONDS = 1.5f;
constexpr float RETRIEVAL_ARC = 0.25f;

Vector3f cross(const Vector3f& a, const Vector3f& b) {
    Vector3f out;
    out.setCross(a, b);
    return out;
}

bool finite(const Vector3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool finite(const TQuaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

bool finite(const Quor::Transform& t) {
    return finite(t.getTranslation()) && finite(t.getRotation()) && std::isfinite(t.getScale());
}

// A body point's path between events: it turns about the spin axis through the horseshoe's
// origin while the origin moves on, so it lies at origin + par + v t + perp cos(wt) +
// tangent sin(wt).
struct PointPath {
    Vector3f rotated, par, perp, tangent;

    void set(const Vector3f& p, const Quor::Matrix34f& rotation, const Vector3f& spin, float w) {
        rotation.transformVector(rotated, p);
        par.setZero();
        tangent.setZero();
        if (w != 0.0f) {
            par = spin * (spin.dot(rotated) / spin.dot(spin));
            tangent = cross(spin, rotated) * (1.0f / w);
        }
        perp = rotated - par;
    }

    // The distance from the plane of unit normal n, less a, as a path.
    void fill(SinePath& path, const Vector3f& n, const Vector3f& velocity, float w) const {
        path.b = n.dot(velocity);
        path.setSinusoid(n.dot(perp), n.dot(tangent), w);
    }

    Vector3f at(const Vector3f& origin, const Vector3f& velocity, float w, float t) const {
        if (t == 0.0f)
            return origin + rotated;
        Vector3f p = origin + par;
        p.addScaled(velocity, t);
        p.addScaled(perp, std::cos(w * t));
        p.addScaled(tangent, std::sin(w * t));
        return p;
    }
};

// The time of the corner's contact with a surface it already sinks into, or of its first
// fall onto it.
float touchTime(const SinePath& path, float w, float tMax) {
    if (path.a + path.c < 0.0f && path.b + path.s * w < 0.0f)
        return 0.0f;
    return path.firstRoot(tMax);
}

} // namespace

void Level::simulate() {
    LevelOwner* rules = getOwner();
    Quor::Entities::Game* game = rules ? rules->getGame() : nullptr;
    lastFrameEvents_ = 0;
    if (!game)
        return;
    const float dt = game->getClock().step;
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    // The frame clock holds a frame to 0.1 s, so a frame is a few steps; a time scale that
    // speeds the game up far beyond that makes longer steps rather than ever more of them.
    const uint32_t steps =
        uint32_t(std::min(std::ceil(dt / MAX_PHYSICS_STEP), float(MAX_PHYSICS_STEPS)));
    const float step = dt / float(steps);
    for (uint32_t i = 0; i < steps; ++i)
        if (!simulateStep(step))
            return;
}

bool Level::simulateStep(float dt) {
    float remaining = dt;
    for (;;) {
        float t = remaining;
        if (!findNextCollision(t)) {
            advanceAll(remaining, true);
            return true;
        }
        if (lastFrameEvents_ == MAX_EVENTS_PER_FRAME) {
            theLogger.print(3, "The physics answered ")
                .print(3, MAX_EVENTS_PER_FRAME)
                .print(3, " collisions in one frame; the horseshoe in the last one stops")
                .println(3);
            if (Horseshoe* stuck = eventHorseshoe_.get())
                stuck->stop();
            return false;
        }
        ++lastFrameEvents_;
        advanceAll(t, false);
        resolveEvent();
        remaining -= t;
    }
}

bool Level::checkPhysicsState(Horseshoe& horseshoe) {
    const char* reason = nullptr;
    if (!(horseshoe.getLength() > 0.0f) || !std::isfinite(horseshoe.getLength()))
        reason = "its scale is not a positive number";
    else if (!finite(horseshoe.getVelocity()) || !finite(horseshoe.getAngularVelocity()))
        reason = "its velocity or spin is no finite number";
    else if (!finite(horseshoe.getTransform()))
        reason = "its placement is no finite number";
    if (!reason)
        return true;
    horseshoe.stop();
    if (!finite(horseshoe.getTransform()) && finite(horseshoe.getPreviousTransform()))
        horseshoe.setTransform(horseshoe.getPreviousTransform());
    theLogger.print(2, "Horseshoe ")
        .print(2, horseshoe.getId())
        .print(2, " stopped: ")
        .print(2, reason)
        .println(2);
    return false;
}

bool Level::findNextCollision(float& tMax) {
    eventHorseshoe_ = EntityHandle<Horseshoe>();
    bool found = false;
    SinePath path;

    const Vector3f fieldShift =
        heightField_ ? heightField_->getTransform().getTranslation() : Vector3f();
    LevelOwner* rules = getOwner();
    Stake* stake = rules && !rules->getStakes().empty() ? rules->getStakes()[0].get() : nullptr;
    Vector3f stakeFoot, stakeTop;
    if (stake) {
        stake->getSegmentDirection(stakeTop);
        stake->localToWorldPoint(stakeFoot);
        stake->localToWorldPoint(stakeTop);
    }

    for (auto it = horseshoesInMotion_.begin(); it != horseshoesInMotion_.end();) {
        Horseshoe* h = it->get();
        if (!h || !h->isInFlight() || !checkPhysicsState(*h)) {
            it = horseshoesInMotion_.erase(it);
            continue;
        }
        ++it;
        h->resetPendingContacts();
        const Vector3f& spin = h->getAngularVelocity();
        const float w = spin.length();
        Quor::Matrix34f rotation;
        h->getTransform().getRotation().toMatrix(rotation);
        const Vector3f& x = h->getTransform().getTranslation();
        const Vector3f& v = h->getVelocity();
        const Vector3f xr = x - fieldShift;
        const std::vector<Vector3f>& points = h->getSamplePoints();
        const uint32_t count = uint32_t(std::min<size_t>(points.size(), Horseshoe::SAMPLE_COUNT));
        PointPath paths[Horseshoe::SAMPLE_COUNT];
        for (uint32_t j = 0; j < count; ++j)
            paths[j].set(points[j], rotation, spin, w);
        const float rho = h->getSampleSpacing();
        bool foundHere = false;
        // Once an event is known, a contact a moment after it still belongs to it.
        auto limit = [&] { return found ? tMax + SIMULTANEOUS : tMax; };
        auto report = [&](float t, int32_t triangle, uint32_t point, const Vector3f& normal,
                          float offset, const Vector3f& a, const Vector3f& b, const Vector3f& c) {
            if (found && t >= tMax - SIMULTANEOUS)
                t = tMax;
            tMax = t;
            h->addPendingContact(ContactEvent{t, triangle, point, normal, offset, a, b, c});
            eventHorseshoe_ = h;
            found = foundHere = true;
        };

        // Every point of the outline stays within reach of the origin however the
        // horseshoe turns; the box holds them through the whole interval, and the stake's
        // faces and the terrain's skin around them.
        float reach = 0.0f;
        for (uint32_t j = 0; j < CORNERS && j < count; ++j)
            reach = std::max(reach, points[j].length());
        BoundingSphere sphere;
        sphere.valid = true;
        sphere.centre = xr;
        sphere.radius = reach + SKIN + 2.0f * STAKE_HALF_WIDTH + rho;
        sweepBox_ = sphereBox(sphere);
        Quor::BoundingBox3f moved = sweepBox_;
        moved.min.addScaled(v, tMax);
        moved.max.addScaled(v, tMax);
        moved.validate();
        sweepBox_.merge(moved);

        // The corners against the terrain.
        if (heightField_)
            heightField_->getGeometryInBox(sweepBox_, groundTriangles_, groundPlanes_,
                                           groundEdges_);
        else
            groundTriangles_.clear();
        for (size_t i = 0; i < groundTriangles_.size(); ++i) {
            const Vector3f* corners = groundTriangles_[i].vertices;
            const Quor::Geometry::HeightField::Plane& plane = groundPlanes_[i];
            const Vector3f n(plane.a, plane.b, plane.c);
            const float d = -n.dot(corners[0]);
            for (uint32_t j = CORNERS; j-- > 0;) {
                if (j >= count || h->hasRestingContact(j))
                    continue;
                const PointPath& point = paths[j];
                path.a = n.dot(xr + point.par) + d - SKIN;
                point.fill(path, n, v, w);
                float t = touchTime(path, w, limit());
                if (t != path.NO_ROOT &&
                    !pointInTriangle(point.at(xr, v, w, t), corners[0], corners[1], corners[2]))
                    t = path.NO_ROOT;
                if (t != path.NO_ROOT)
                    report(t, int32_t(i), j, n, d, corners[0], corners[1], corners[2]);
            }
        }

        // Every sample point, as a ball, against the four faces of the stake.
        if (stake) {
            Vector3f foot = stakeFoot - fieldShift, top = stakeTop - fieldShift;
            if (!sweepBox_.clipSegment(foot, top).isOutside()) {
                for (const Vector3f& nk : STAKE_NORMALS) {
                    const Vector3f faceFoot = stakeFoot + nk * STAKE_HALF_WIDTH;
                    const Vector3f faceTop = stakeTop + nk * STAKE_HALF_WIDTH;
                    const float d = -nk.dot(faceFoot);
                    for (uint32_t j = 0; j < count; ++j) {
                        if (h->hasRestingContact(j))
                            continue;
                        const PointPath& point = paths[j];
                        path.a = nk.dot(x + point.par) + d - rho;
                        point.fill(path, nk, v, w);
                        float t = path.firstRoot(limit());
                        if (t != path.NO_ROOT) {
                            Vector3f at = point.at(x, v, w, t);
                            at.subtractScaled(nk, rho);
                            if (!pointNearSegment(at, faceFoot, faceTop, STAKE_HALF_WIDTH))
                                t = path.NO_ROOT;
                        }
                        if (t != path.NO_ROOT) {
                            const Vector3f side = cross(UP, nk) * STAKE_CONTACT_HALF_WIDTH;
                            report(t, -1, j, nk, d + nk.dot(fieldShift),
                                   stakeTop + side - fieldShift, stakeTop - side - fieldShift,
                                   stakeFoot - fieldShift);
                        }
                    }
                }
            }
        }

        // A horseshoe that touches nothing else can still land on the floor under the
        // terrain.
        if (!foundHere) {
            for (uint32_t j = CORNERS; j-- > 0;) {
                if (j >= count || h->hasRestingContact(j))
                    continue;
                const PointPath& point = paths[j];
                path.a = UP.dot(xr + point.par);
                point.fill(path, UP, v, w);
                const float t = touchTime(path, w, limit());
                if (t != path.NO_ROOT)
                    report(t, -1, j, UP, 0.0f, FLOOR_A, FLOOR_B, FLOOR_C);
            }
        }
    }
    return found;
}

void Level::advanceAll(float t, bool last) {
    LevelOwner* rules = getOwner();
    if (!rules)
        return;
    for (const EntityHandle<Horseshoe>& handle : rules->getHorseshoes()) {
        Horseshoe* h = handle.get();
        if (!h)
            continue;
        if (h->isInFlight()) {
            h->advance(t);
            if (last)
                h->applyForces(t);
        } else if (h->isMoving()) {
            h->updateMove(t);
        }
    }
    if (Quor::Entities::Camera* camera = rules->getCamera().get())
        if (camera->isMoving())
            camera->updateMove(t);
}

void Level::resolveEvent() {
    eventCount_ = 0;
    Horseshoe* h = eventHorseshoe_.get();
    if (!h)
        return;
    eventCount_ = h->getRestingContactCount() + h->getPendingContactCount();
    uint32_t filled = 0;
    for (uint32_t i = 0; i < h->getRestingContactCount() && filled < 3; ++i, ++filled) {
        const RestingContact& contact = h->getRestingContact(i);
        eventPoints_[filled] = contact.point;
        eventPlanes_[filled] = EventPlane{contact.normal, contact.offset};
        eventTriangles_[filled] = {{contact.vertexA, contact.vertexB, contact.vertexC}};
    }
    const Vector3f fieldShift =
        heightField_ ? heightField_->getTransform().getTranslation() : Vector3f();
    for (uint32_t i = 0; i < h->getPendingContactCount() && filled < 3; ++i, ++filled) {
        const ContactEvent& contact = h->getPendingContact(i);
        eventPoints_[filled] = contact.point;
        eventPlanes_[filled] =
            EventPlane{contact.normal, contact.offset - contact.normal.dot(fieldShift)};
        eventTriangles_[filled] = {{contact.vertexA + fieldShift, contact.vertexB + fieldShift,
                                    contact.vertexC + fieldShift}};
        if (contact.triangle == -1 && contact.normal == UP && contact.vertexA == FLOOR_A)
            theLogger.print(4, "Horseshoe ")
                .print(4, h->getId())
                .print(4, " is off the terrain and lands on the floor")
                .println(4);
    }
    h->clearRestingContacts();
    respondToImpact();
}

void Level::respondToImpact() {
    Horseshoe* h = eventHorseshoe_.get();
    if (!h || eventCount_ == 0)
        return;
    const Vector3f& x = h->getTransform().getTranslation();
    const Vector3f v = h->getVelocity(), spin = h->getAngularVelocity();
    // The change that bounces the point off its surface, in body space.
    auto wanted = [&](const Vector3f& u, const Vector3f& n, const Bounce& bounce) {
        const float un = n.dot(u);
        Vector3f slide = u;
        slide.subtractScaled(n, un);
        Vector3f change = n * (-(1.0f + bounce.restitution) * un);
        change.addScaled(slide, bounce.keptSliding - 1.0f);
        return h->toBody(change);
    };

    // Three contacts hold a horseshoe still only when the ground carries it; against the
    // stake alone it would hang in the air, so the first two bounce it off instead.
    auto groundHolds = [&] {
        for (uint32_t i = 0; i < 3; ++i)
            if (isGround(eventPlanes_[i].normal))
                return true;
        return false;
    };

    if (eventCount_ == 1) {
        const uint32_t index = eventPoints_[0];
        const Vector3f& p = h->getSamplePoints()[index];
        const Vector3f& n = eventPlanes_[0].normal;
        const Vector3f r = h->toWorld(p);
        const Vector3f u = v + cross(spin, r);
        const bool hard = u.lengthSquared() > HARD_HIT;
        if (hard && index < CORNERS) {
            auto* dust = new Quor::Effects::Dust(dustColour_);
            dust->setVelocity(Vector3f(u[0], u[1], -0.25f * u[2]));
            dust->editTransform().setTranslation(x + r);
            addChild(EntityHandle<Quor::Entities::Entity>(dust));
        }
        const Vector3f du = wanted(u, n, isGround(n) ? GROUND_BOUNCE : WALL_BOUNCE);
        if (hard)
            Config::playSoundCue(n[2] > GROUND_SOUND_NORMAL_Z ? Config::SoundCues::HIT_GROUND
                                                              : Config::SoundCues::HIT_STAKE);
        h->applyImpulse(p, h->pointImpulse(p, du));
    } else if (eventCount_ == 2 || !groundHolds()) {
        const Vector3f& p0 = h->getSamplePoints()[eventPoints_[0]];
        const Vector3f& p1 = h->getSamplePoints()[eventPoints_[1]];
        const Vector3f u0 = v + cross(spin, h->toWorld(p0));
        const Vector3f u1 = v + cross(spin, h->toWorld(p1));
        const Bounce& bounce = eventPlanes_[0].normal[2] > TWO_POINT_GROUND_NORMAL_Z
                                   ? TWO_POINT_GROUND_BOUNCE
                                   : TWO_POINT_WALL_BOUNCE;
        Vector3f P0, P1;
        h->solveTwoPoints(p0, p1, wanted(u0, eventPlanes_[0].normal, bounce),
                          wanted(u1, eventPlanes_[1].normal, bounce), P0, P1);
        h->applyImpulse(p0, P0);
        h->applyImpulse(p1, P1);
    } else {
        h->stop();
        horseshoesInMotion_.erase(
            std::remove(horseshoesInMotion_.begin(), horseshoesInMotion_.end(), eventHorseshoe_),
            horseshoesInMotion_.end());
    }
    registerRestingContacts(*h);
}

void Level::registerRestingContacts(Horseshoe& h) {
    const Vector3f& x = h.getTransform().getTranslation();
    bool added = false;
    for (uint32_t i = 0; i < eventCount_ && i < 3; ++i) {
        const Vector3f r = h.toWorld(h.getSamplePoints()[eventPoints_[i]]);
        const Vector3f u = h.getVelocity() + cross(h.getAngularVelocity(), r);
        const Quor::Geometry::HeightField::Triangle& triangle = eventTriangles_[i];
        if (eventPlanes_[i].normal.dot(u) <= RESTING_SPEED &&
            pointInTriangle(x + r, triangle.vertices[0], triangle.vertices[1],
                            triangle.vertices[2])) {
            h.addRestingContact(eventPoints_[i], eventPlanes_[i].normal, eventPlanes_[i].offset,
                                triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]);
            added = true;
        }
    }
    if (added)
        h.stopIfSupported();
}

void Level::retrieveHorseshoes() {
    LevelOwner* rules = getOwner();
    if (!rules)
        return;
    Quor::Entities::Camera* camera = rules->getCamera().get();
    Quor::Entities::ActorParent* rig = camera ? camera->getParent() : nullptr;
    for (const EntityHandle<Horseshoe>& handle : rules->getHorseshoes()) {
        Horseshoe* h = handle.get();
        if (!h)
            continue;
        if (rig)
            reparentKeepingPlacement(rig, handle);
        h->clearRestingContacts();
        h->returnToRest(RETRIEVAL_SECONDS);
        h->setHop(true);
        h->setHopHeight(RETRIEVAL_ARC * h->getDistance());
    }
}

void Level::reparentKeepingPlacement(Quor::Entities::ActorParent* parent,
                                     EntityHandle<Quor::Entities::Actor> handle) {
    Quor::Entities::Actor* actor = handle.get();
    auto* children = dynamic_cast<Quor::Entities::EntityParent*>(parent);
    if (!actor || !children || actor == parent)
        return;
    Quor::Matrix34f intoParent, world, local;
    parent->computeInverseWorldMatrix(intoParent);
    actor->computeWorldMatrix(world);
    local.setProduct(intoParent, world);
    Quor::Transform placement;
    placement.setFromMatrix(local);
    actor->setTransform(placement);
    if (Quor::Entities::Parent* old = actor->Quor::Entities::Entity::getParent())
        old->removeChild(actor);
    children->addChild(EntityHandle<Quor::Entities::Entity>(handle));
}

} // namespace Vantor::Entities
