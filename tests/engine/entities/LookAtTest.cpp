#include "engine/entities/LookAt.h"
#include "engine/entities/Actor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/math/Constants.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorTest;
using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::ActorLookAt;
using Quor::Entities::EntityHandle;

namespace {

Vector3f facing(const TQuaternion& q) {
    Vector3f y = Quor::THE_Y_AXIS;
    q.rotate(y);
    return y;
}

Vector3f unit(Vector3f v) {
    v.normalize();
    return v;
}

bool finite(const TQuaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

class LookAtTest : public ActorTest {
protected:
    // The proposal of a look from the camera at target; the target's actor stays alive.
    TQuaternion lookAt(const Vector3f& where, bool yaw = true, bool pitch = true) {
        target->editTransform().setTranslation(where);
        ActorLookAt look{EntityHandle<Actor>(target)};
        look.setYaw(yaw);
        look.setPitch(pitch);
        TQuaternion out(0, 0, 0, 0);
        EXPECT_TRUE(look.influence(*camera, out));
        return out;
    }
    void SetUp() override {
        ActorTest::SetUp();
        camera = add(new Actor);
        target = add(new Actor);
        camera->editTransform().setTranslation(Vector3f(1, 1, 1));
    }
    Actor* camera = nullptr;
    Actor* target = nullptr;
};

} // namespace

TEST_F(LookAtTest, TheCamerasForwardAxisTurnsTowardTheTargetWithZUp) {
    const Vector3f directions[] = {{0, 5, 0}, {3, 0, 0},   {-2, -2, 0},
                                   {0, 4, 4}, {1, -1, -3}, {-3, 2, 1}};
    for (const Vector3f& d : directions) {
        SCOPED_TRACE(describe(Quor::Transform(d)));
        // The yaw is read back through an arc cosine, good to about 1e-3 near straight ahead.
        const TQuaternion both = lookAt(Vector3f(1, 1, 1) + d);
        expectNear(facing(both), unit(d), 1e-3f);
        // The camera never rolls: its x axis stays level.
        Vector3f side = Quor::THE_X_AXIS;
        both.rotate(side);
        EXPECT_NEAR(side[2], 0.0f, 1e-5f);

        Vector3f level = d;
        level[2] = 0.0f;
        expectNear(facing(lookAt(Vector3f(1, 1, 1) + d, true, false)), unit(level), 1e-3f);
        const Vector3f pitchOnly = facing(lookAt(Vector3f(1, 1, 1) + d, false, true));
        EXPECT_EQ(pitchOnly[0], 0.0f);
        EXPECT_NEAR(pitchOnly[2], unit(d)[2], 1e-5f);
    }
}

TEST_F(LookAtTest, ATargetAlongTheVerticalOrAtTheCameraGivesAFiniteRotation) {
    camera->editTransform().setRotation(
        TQuaternion::fromAxisAngle(-90, Quor::THE_Z_AXIS)); // faces +x
    const struct {
        Vector3f target;
        Vector3f forward;
    } cases[] = {
        {{1, 1, 9}, {0, 0, 1}}, // straight above: looks up, still turned toward +x
        {{1, 1, -9}, {0, 0, -1}},
        {{1, 1, 1}, {1, 0, 0}}, // at the camera: nothing to turn toward
    };
    for (const auto& c : cases) {
        const TQuaternion out = lookAt(c.target);
        ASSERT_TRUE(finite(out));
        expectNear(facing(out), c.forward);
        Vector3f up = Quor::THE_Z_AXIS;
        out.rotate(up);
        if (c.forward[2] != 0.0f) {
            EXPECT_NEAR(std::fabs(up[0]), 1.0f, 1e-5f); // the yaw kept
        }
    }
    // Already looking straight down, a target straight above still keeps the heading.
    camera->editTransform().setRotation(lookAt(Vector3f(1, 1, -9)));
    const TQuaternion up = lookAt(Vector3f(1, 1, 9));
    ASSERT_TRUE(finite(up));
    expectNear(facing(up), Vector3f(0, 0, 1));
}

TEST_F(LookAtTest, TheProposalIsInTheCamerasParentFrameAndOnItsSideOfTheSphere) {
    auto* pivot = add(new Quor::Entities::DefaultActorParent);
    pivot->editTransform().setTranslation(Vector3f(0, 0, 10));
    pivot->editTransform().setRotation(TQuaternion::fromAxisAngle(90, Quor::THE_Z_AXIS));
    add(camera, pivot);
    camera->editTransform().setRotation(TQuaternion(-1, 0, 0, 0)); // the identity, negated
    const TQuaternion out = lookAt(Vector3f(-20, 3, 4));
    EXPECT_GT(out.dot(camera->getTransform().getRotation()), 0.0f);

    camera->editTransform().setRotation(out);
    TQuaternion world = out;
    pivot->localToWorldRotation(world);
    Vector3f eye(0, 0, 0);
    camera->localToWorldPoint(eye);
    expectNear(facing(world), unit(Vector3f(-20, 3, 4) - eye));
}

TEST_F(LookAtTest, AGoneTargetIsStillLookedAtButReportedLost) {
    ActorLookAt look{EntityHandle<Actor>(target)};
    TQuaternion out;
    EXPECT_TRUE(look.influence(*camera, out)); // target at the origin
    const TQuaternion seen = out;
    target->destroy();
    target = nullptr;
    out = TQuaternion(0, 0, 0, 0);
    EXPECT_FALSE(look.influence(*camera, out));
    EXPECT_EQ(out, seen);

    // Never having seen its target, a look proposes the camera's own rotation.
    ActorLookAt blind{EntityHandle<Actor>()};
    camera->editTransform().setRotation(TQuaternion::fromAxisAngle(33, Quor::THE_X_AXIS));
    EXPECT_FALSE(blind.influence(*camera, out));
    EXPECT_EQ(out, camera->getTransform().getRotation());
}
