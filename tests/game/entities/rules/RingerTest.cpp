// Where a resting horseshoe lies against the stake: the ringer's windows on the outline and
// the first segment within a distance.
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

using Quor::TQuaternion;
using Quor::Vector3f;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Rules;
using Vantor::Entities::Stake;

namespace {

class StakeAndShoe : public QuorTest::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        stake = new Stake;
        stake->editTransform().setTranslation(Vector3f(2.0f, 3.0f, 0.5f));
    }
    void TearDown() override {
        stake->destroy();
        for (Horseshoe* shoe : shoes)
            shoe->destroy();
        ActorTest::TearDown();
    }

    // A shoe of the scale, turned about z, placed so that the stake's centre lies at the
    // body point.
    Horseshoe& shoeAround(const Vector3f& body, float scale = 1.0f, float degrees = 0.0f) {
        auto* shoe = new Horseshoe(Quor::Transform(), scale);
        shoes.push_back(shoe);
        const TQuaternion turn = TQuaternion::fromAxisAngle(degrees, Vector3f(0, 0, 1));
        Vector3f offset = body * scale;
        turn.rotate(offset);
        Quor::Transform& t = shoe->editTransform();
        t.setRotation(turn);
        t.setTranslation(Rules::getStakePosition(*stake) - offset);
        return *shoe;
    }

    Stake* stake = nullptr;
    std::vector<Horseshoe*> shoes;
};

} // namespace

TEST_F(StakeAndShoe, TheStakeMustLieInsideTheUWithinEachSegmentsWindow) {
    struct Case {
        const char* what;
        Vector3f body; // the stake's centre in the shoe's frame, before the scale
        float scale, degrees;
        bool ringer;
    };
    const Case cases[] = {
        {"the middle of the U", {0.0f, 0.05f, 0.0f}, 1.0f, 0.0f, true},
        {"high above the middle", {0.0f, 0.05f, 0.4f}, 1.0f, 0.0f, true},
        {"near the first leg", {-0.1409f, 0.05f, 0.0f}, 1.0f, 0.0f, true},
        {"on the first leg's side", {-0.1411f, 0.05f, 0.0f}, 1.0f, 0.0f, false},
        {"near the second leg", {0.1409f, 0.05f, 0.0f}, 1.0f, 0.0f, true},
        {"on the second leg's side", {0.1411f, 0.05f, 0.0f}, 1.0f, 0.0f, false},
        {"against the base", {0.0f, -0.0999f, 0.0f}, 1.0f, 0.0f, true},
        {"behind the bend", {0.0f, -0.1001f, 0.0f}, 1.0f, 0.0f, false},
        {"near the opening", {0.0f, 0.1849f, 0.0f}, 1.0f, 0.0f, true},
        {"in the opening", {0.0f, 0.1851f, 0.0f}, 1.0f, 0.0f, false},
        {"far away", {3.0f, 4.0f, 0.0f}, 1.0f, 0.0f, false},
        {"a big shoe, turned", {0.1409f, 0.1849f, 0.0f}, 2.0f, 130.0f, true},
        {"a big shoe, turned, outside", {0.1411f, 0.05f, 0.0f}, 2.0f, 130.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::isRinger(*stake, shoeAround(c.body, c.scale, c.degrees)), c.ringer)
            << c.what;
}

TEST_F(StakeAndShoe, TheFirstSegmentWithinTheBoundGivesTheDistance) {
    // Near the bend: the first leg's end is 0.0005 away, the base 0.0004; the leg decides.
    Horseshoe& bend = shoeAround({-0.14f, -0.12f, 0.0f});
    float bound = 0.01f;
    EXPECT_TRUE(Rules::isNearStake(*stake, bend, bound));
    EXPECT_NEAR(bound, 0.0005f, 1e-6f);
    // With a bound between the two only the base is near enough.
    bound = 0.00045f;
    EXPECT_TRUE(Rules::isNearStake(*stake, bend, bound));
    EXPECT_NEAR(bound, 0.0004f, 1e-6f);
    // Nothing within: false, the bound untouched.
    bound = 0.0003f;
    EXPECT_FALSE(Rules::isNearStake(*stake, bend, bound));
    EXPECT_EQ(bound, 0.0003f);
    bound = 0.0f;
    EXPECT_FALSE(Rules::isNearStake(*stake, shoeAround({0.0f, 0.0f, 0.0f}), bound));
    EXPECT_EQ(bound, 0.0f);

    // Height counts: the distance is taken in three dimensions.
    Horseshoe& above = shoeAround({-0.15f, 0.0f, 0.3f});
    bound = 1.0f;
    EXPECT_TRUE(Rules::isNearStake(*stake, above, bound));
    EXPECT_NEAR(bound, 0.09f, 1e-5f);
    // From any point, the opening between the legs' ends is no segment.
    bound = 0.03f * 0.03f;
    Vector3f opening = Rules::getStakePosition(*stake);
    EXPECT_FALSE(Rules::findNearSegment(opening, bound, shoeAround({0.0f, 0.2f, 0.0f})));
}
