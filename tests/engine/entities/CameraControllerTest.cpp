/*
 * Checks how a CameraController mixes the rotations its influences propose with the camera's own
 * rotation. A test sets the application's clock with at(), adds influences, and calls blend() to
 * get the mix for that moment; weights follow the clock, while clearing out faded influences waits
 * for a blend. The controller owns what it is given and deletes it. The last test leaves the
 * controller aside and checks how a single influence turns an actor toward its proposal.
 */
#include "engine/entities/CameraController.h"
#include "engine/entities/Actor.h"
#include "engine/entities/CameraInfluence.h"
#include "engine/entities/LookAt.h"
#include "engine/math/Constants.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

using namespace QuorTest;
using Quor::TQuaternion;
using Quor::Entities::Actor;
using Quor::Entities::CameraController;
using Quor::Entities::CameraInfluence;

namespace {

// With every rotation about the same axis, angles simply add, so the expected blends can be worked
// out as plain averages of degrees.
TQuaternion aboutZ(float degrees) { return TQuaternion::fromAxisAngle(degrees, Quor::THE_Z_AXIS); }

// Proposes a fixed rotation, or nothing once told to; counts its deletions.
class Fixed : public CameraInfluence {
public:
    explicit Fixed(const TQuaternion& proposal, int* deleted = nullptr)
        : proposal(proposal), deleted(deleted) {}
    ~Fixed() override {
        if (deleted)
            ++*deleted;
    }
    // The proposal is written even when the answer is false, so a test can tell whether a caller
    // uses the value, the answer or both.
    bool influence(const Actor&, TQuaternion& out) override {
        out = proposal;
        return answer;
    }
    TQuaternion proposal;
    bool answer = true;
    int* deleted;
};

class CameraControllerTest : public ActorTest {
protected:
    void at(float seconds) { app->getClock().time = seconds; }
    // The result comes back through out and is not written to the camera, so repeated blends start
    // from the same camera rotation.
    TQuaternion blend() {
        TQuaternion out;
        controller.influence(camera, out);
        return out;
    }
    CameraController controller;
    Actor camera;
};

} // namespace

TEST_F(CameraControllerTest, AnInfluenceFadesInOverHalfASecondAndOutTheSameWay) {
    at(1.0f);
    const int32_t index = controller.addInfluence(new Fixed(aboutZ(90)));
    // The weight is the time since adding divided by 0.5 and capped at 1: at 1.125 the influence
    // is 0.125 seconds old, which gives 0.25.
    const struct {
        float time;
        float weight;
    } fadeIn[] = {{1.0f, 0.0f}, {1.125f, 0.25f}, {1.25f, 0.5f}, {1.5f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : fadeIn) {
        at(c.time);
        EXPECT_FLOAT_EQ(controller.getWeight(index), c.weight) << c.time;
    }
    // Half faded in, the proposal counts half as much as the camera's own rotation.
    at(1.25f);
    // The camera's rotation has weight 1 and the proposal 0.5: (1 * 0 + 0.5 * 90) / 1.5 = 30
    // degrees.
    expectSameRotation(blend(), aboutZ(30));

    at(4.0f);
    // Removal starts the fade-out at 4.0 and deletes nothing yet. The two calls after it name no
    // influence and must leave this fade undisturbed.
    controller.removeInfluence(index);
    controller.removeInfluence(-1);
    controller.removeInfluence(7);
    at(4.25f);
    EXPECT_FLOAT_EQ(controller.getWeight(index), 0.5f);
    at(4.5f);
    EXPECT_FLOAT_EQ(controller.getWeight(index), 0.0f);
    EXPECT_NE(controller.getInfluence(index), nullptr); // deleted by the next blend
    // At weight 0 the proposal no longer counts, which leaves the camera's unturned rotation. The
    // same call deletes the influence and frees its index for the next one added.
    expectSameRotation(blend(), TQuaternion());
    EXPECT_EQ(controller.getInfluence(index), nullptr);
    EXPECT_EQ(controller.addInfluence(new Fixed(aboutZ(10))), index);
}

TEST_F(CameraControllerTest, FullInfluencesAndTheCurrentRotationShareTheBlendEqually) {
    camera.editTransform().setRotation(aboutZ(0));
    controller.addInfluence(new Fixed(aboutZ(90)));
    controller.addInfluence(new Fixed(aboutZ(-30)));
    at(0.0f);
    expectSameRotation(blend(), TQuaternion()); // neither has any weight yet
    at(1.0f);
    expectSameRotation(blend(), aboutZ(20)); // (0 + 90 - 30) / 3
}

TEST_F(CameraControllerTest, AnInfluenceThatLosesItsTargetFadesOutAndIsDeleted) {
    int deleted = 0;
    auto* lost = new Fixed(aboutZ(90), &deleted);
    const int32_t index = controller.addInfluence(lost);
    controller.addInfluence(new Fixed(aboutZ(90), &deleted));
    at(1.0f);
    lost->answer = false;
    // (0 + 90 + 90) / 3 = 60. This blend is also where the controller learns of the lost target,
    // so the fade-out runs from 1.0 and is half done at 1.25.
    expectSameRotation(blend(), aboutZ(60)); // its last proposal still counts once
    at(1.25f);
    EXPECT_FLOAT_EQ(controller.getWeight(index), 0.5f);
    at(1.5f);
    blend();
    // The second influence still answers and shares the counter, so a count of 1 shows that it was
    // kept.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(controller.getInfluence(index), nullptr);
}

TEST_F(CameraControllerTest, AProposalOfNothingLeavesTheBlendWhereItIs) {
    camera.editTransform().setRotation(aboutZ(40));
    // There is no target, and both turns are switched off, so the look-at has nothing to change
    // and the camera's 40 degrees must come through.
    auto* blind = new Quor::Entities::ActorLookAt(Quor::Entities::EntityHandle<Actor>());
    blind->setYaw(false);
    blind->setPitch(false);
    controller.addInfluence(blind);
    at(1.0f);
    expectSameRotation(blend(), aboutZ(40));
}

TEST_F(CameraControllerTest, TheControllerDeletesTheInfluencesItStillHolds) {
    int deleted = 0;
    {
        // The inner scope ends the controller with no removal and no blend, so both deletions have
        // to come from its destructor.
        CameraController own;
        own.addInfluence(new Fixed(aboutZ(1), &deleted));
        own.addInfluence(new Fixed(aboutZ(2), &deleted));
    }
    EXPECT_EQ(deleted, 2);
}

// Each turn covers the remaining angle in degrees / 100 of the way, overshooting past 100.
TEST_F(CameraControllerTest, TurningTowardAProposalScalesWithTheRemainingAngle) {
    // The angle turned is remaining * remaining / 100: 10 gives 1, 50 gives 25, and 150 gives 225,
    // which is 75 past the proposal.
    const struct {
        float remaining;
        float after;
    } cases[] = {{0.0f, 0.0f}, {10.0f, 1.0f}, {50.0f, 25.0f}, {100.0f, 100.0f}, {150.0f, 225.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        const TQuaternion from = aboutZ(30);
        expectSameRotation(CameraInfluence::turnToward(from, aboutZ(30 + c.remaining)),
                           aboutZ(30 + c.after), 1e-3f);
    }
    // With no angle left to turn, the components are compared directly, so a flipped sign, which
    // expectSameRotation would accept, fails here.
    const TQuaternion same = CameraInfluence::turnToward(aboutZ(30), aboutZ(30));
    EXPECT_NEAR(same.w, aboutZ(30).w, 1e-6f);
    EXPECT_NEAR(same.z, aboutZ(30).z, 1e-6f);

    Fixed toward(aboutZ(50));
    toward.applyTo(camera);
    expectSameRotation(camera.getTransform().getRotation(), aboutZ(25));
    toward.answer = false;
    // The proposal is still written, but a false answer must leave the camera alone. Using it
    // anyway would turn the camera by 25 * 25 / 100 = 6.25 degrees more.
    toward.applyTo(camera);
    expectSameRotation(camera.getTransform().getRotation(), aboutZ(25));
}
