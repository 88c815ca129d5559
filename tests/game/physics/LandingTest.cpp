// Where horseshoes end up: flat drops, hard landings with dust and sound, the stake, the
// retrieval, and what the physics does with horseshoes it can't move.
#include "engine/entities/Camera.h"
#include "tests/game/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace QuorTest;

namespace {

using Landing = AtFrameRates;

// Whether p lies inside the closed outline of the horseshoe, seen from above.
bool insideOutline(const Horseshoe& h, const Vector3f& p) {
    bool inside = false;
    const std::vector<Vector3f>& hull = h.getHullCorners();
    for (size_t i = 0, j = hull.size() - 1; i < hull.size(); j = i++) {
        Vector3f a = hull[i], b = hull[j];
        h.localToWorldPoint(a);
        h.localToWorldPoint(b);
        if ((a[1] > p[1]) != (b[1] > p[1]) &&
            p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside;
}

} // namespace

// Four corners touch at once: the three kept stop the horseshoe right there, its plane
// the skin's 0.03 above the ground, without a sound.
TEST_P(Landing, AFlatDropStopsAtItsFirstContact) {
    Horseshoe& h = launch(Vector3f(-4, -4, GROUND + 0.5f), TQuaternion(), Vector3f());
    int frames = 0;
    while (h.isInFlight() && frames < 120) {
        level->simulate();
        ++frames;
        if (level->getLastFrameEventCount() > 0)
            break;
    }
    EXPECT_EQ(level->getLastFrameEventCount(), 1u);
    EXPECT_FALSE(h.isInFlight());
    EXPECT_TRUE(level->hasNoHorseshoesInMotion());
    EXPECT_EQ(h.getVelocity(), Vector3f());
    EXPECT_NEAR(h.getTransform().getTranslation()[2], GROUND + 0.03f, 1e-4f);
    EXPECT_NEAR(frames, std::sqrt(2 * 0.47f / h.getGravity()) / step, 2);
    EXPECT_TRUE(cues->played.empty());
    EXPECT_EQ(dustCount(), 0);
}

// A tilted horseshoe dropped from 0.8 m lands hard on one corner: one "HitGround" and one
// puff of dust in the level's colour where the corner struck. Every later hard landing of
// a corner sounds once and raises dust once, and it settles lying flat.
TEST_P(Landing, AHardTiltedLandingSoundsOnceAndRaisesDust) {
    Horseshoe& h = launch(Vector3f(-4, -4, GROUND + 0.8f), turn(20, Vector3f(1, 1, 0)), Vector3f());
    while (h.isInFlight() && level->getLastFrameEventCount() == 0)
        level->simulate();
    EXPECT_EQ(cues->played, std::vector<std::string>{"HitGround"});
    ASSERT_EQ(dustCount(), 1);
    for (int32_t i = 0; i < level->getChildCount(); ++i)
        if (auto* dust = EntityHandle<Quor::Effects::Dust>(level->getChild(i)).get()) {
            EXPECT_EQ(dust->getColor(), Vector3f(10, 20, 30));
            EXPECT_NEAR(dust->getTransform().getTranslation()[2], GROUND + 0.03f, 1e-3f);
            EXPECT_GT(dust->getVelocity()[2], 0.0f) << "drifts up: a quarter of the fall";
        }

    runUntilRest(20);
    EXPECT_FALSE(h.isInFlight());
    EXPECT_EQ(cues->count("HitGround"), dustCount());
    EXPECT_EQ(cues->count("HitStake"), 0);
    for (uint32_t corner = 0; corner < 4; ++corner)
        EXPECT_NEAR(h.samplePointInWorld(corner)[2], GROUND + 0.03f, 0.01f) << corner;
}

// A hit is heard only when the point strikes faster than 1.8 m/s, and only a corner raises
// dust: a point along a side (only the stake meets those) strikes without.
TEST_P(Landing, OnlyAHardHitSoundsAndOnlyACornerRaisesDust) {
    // Corner 2 lowest; turned half round, the base leads towards +y with corner 2 at its
    // left end, 2 cm right of the stake's axis; slanted, a point of the base leads.
    const TQuaternion tilted = turn(20, Vector3f(1, 1, 0));
    const TQuaternion backwards = turn(180, Vector3f(0, 0, 1));
    const TQuaternion slanted = turn(190, Vector3f(0, 0, 1));
    const Vector3f onGround(-4, -4, GROUND), atStake = STAKE + Vector3f(0.17f, -0.5f, 0.3f);
    struct Case {
        const char* what;
        Vector3f position;
        TQuaternion rotation;
        Vector3f velocity;
        bool corner;
        std::vector<std::string> cues;
        int dust;
    };
    const Case cases[] = {
        {"a soft landing", onGround, tilted, Vector3f(0, 0, -1.75f), true, {}, 0},
        {"a hard landing", onGround, tilted, Vector3f(0, 0, -1.85f), true, {"HitGround"}, 1},
        {"a corner softly at the stake", atStake, backwards, Vector3f(0, 1.75f, 0), true, {}, 0},
        {"a corner hard at the stake",
         atStake,
         backwards,
         Vector3f(0, 1.85f, 0),
         true,
         {"HitStake"},
         1},
        {"a side hard at the stake",
         STAKE + Vector3f(0, -0.5f, 0.3f),
         slanted,
         Vector3f(0, 4, 0),
         false,
         {"HitStake"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useLevel("Levels/Flat.xml");
        cues->played.clear();
        Horseshoe& h = launch(c.position, c.rotation, c.velocity);
        if (c.position[2] == GROUND)
            raisePointTo(h, 2, GROUND + 0.031f); // a millimetre above the skin
        ASSERT_TRUE(advanceToNextEvent());
        ASSERT_EQ(h.getPendingContactCount(), 1u);
        EXPECT_EQ(h.getPendingContact(0).point < 4, c.corner) << h.getPendingContact(0).point;
        level->resolveEvent();
        EXPECT_EQ(cues->played, c.cues);
        EXPECT_EQ(dustCount(), c.dust);
    }
}

// A corner that leaves the ground no faster than 0.05 m/s after its bounce (a quarter of the
// speed it landed with) stays resting on it; a faster one is off again.
TEST_P(Landing, ACornerBouncingOffSlowlyRestsOnTheGround) {
    for (const auto& [landing, rests] : {std::pair{0.192f, true}, std::pair{0.208f, false}}) {
        SCOPED_TRACE(landing);
        useLevel("Levels/Flat.xml");
        Horseshoe& h =
            launch(Vector3f(-4, -4, GROUND), turn(20, Vector3f(1, 1, 0)), Vector3f(0, 0, -landing));
        raisePointTo(h, 2, GROUND + 0.031f);
        ASSERT_TRUE(advanceToNextEvent());
        ASSERT_EQ(h.getPendingContactCount(), 1u);
        level->resolveEvent();
        EXPECT_EQ(h.getRestingContactCount(), rests ? 1u : 0u);
    }
}

// The stake is 8 cm thick: a corner meets its face 4 cm from its axis (and the corner's own
// radius further out), and one passing 4.5 cm to the side of the axis goes by.
TEST_P(Landing, TheStakeIsEightCentimetresThick) {
    for (const auto& [aside, hits] : {std::pair{0.035f, true}, std::pair{0.045f, false}}) {
        SCOPED_TRACE(aside);
        useLevel("Levels/Flat.xml");
        // Turned half round, corner 2 leads at the left end of the base.
        Horseshoe& h = launch(STAKE + Vector3f(aside + 0.15f, -0.5f, 0.3f),
                              turn(180, Vector3f(0, 0, 1)), Vector3f(0, 3, 0));
        ASSERT_NEAR(h.samplePointInWorld(2)[0], STAKE[0] + aside, 1e-6f);
        float t = 0.5f; // past the stake by then
        ASSERT_EQ(level->findNextCollision(t), hits);
        if (!hits)
            continue;
        level->advanceAll(t, false);
        ASSERT_EQ(h.getPendingContactCount(), 1u);
        EXPECT_EQ(h.getPendingContact(0).point, 2u);
        EXPECT_EQ(h.getPendingContact(0).normal, Vector3f(0, -1, 0));
        EXPECT_NEAR(h.samplePointInWorld(2)[1], STAKE[1] - 0.04f - h.getSampleSpacing(), 1e-4f);
    }
}

// A point of the horseshoe striking a face of the stake sounds the stake, and the
// horseshoe bounces back; square onto a face, several points strike at once, and the
// horseshoe still bounces back (without a sound) instead of hanging at the stake.
TEST_P(Landing, AThrowAtTheStakeBouncesOffIt) {
    for (float across : {20.0f, 0.0f}) {
        cues->played.clear();
        Horseshoe& h = launch(Vector3f(0.02f, 1.5f, GROUND + 0.6f),
                              turn(180 + across, Vector3f(0, 0, 1)), Vector3f(0, 6, 0));
        runUntilRest(20);
        EXPECT_FALSE(h.isInFlight()) << across;
        if (across != 0) {
            ASSERT_FALSE(cues->played.empty());
            EXPECT_EQ(cues->played.front(), "HitStake");
        }
        EXPECT_LT(h.getTransform().getTranslation()[1], STAKE[1] - 0.1f) << across;
        EXPECT_NEAR(h.getTransform().getTranslation()[2], GROUND + 0.03f, 0.01f)
            << across << ": on the ground";
        level->getHorseshoesInMotion().clear();
        h.editTransform().editTranslation()[0] += 5;
    }
}

// Dropped with the stake inside its U, the horseshoe comes to rest around the stake.
TEST_P(Landing, AHorseshoeDroppedAroundTheStakeRestsAroundIt) {
    const struct {
        const char* what;
        TQuaternion rotation;
        Vector3f spin;
    } cases[] = {{"flat", TQuaternion(), Vector3f()},
                 {"tipped", turn(12, Vector3f(0, 1, 0)), Vector3f(0, 0, 0.5f)},
                 {"tipped forward", turn(-10, Vector3f(1, 0.2f, 0)), Vector3f()}};
    for (const auto& c : cases) {
        // The stake stands at (0, 0.05) of the horseshoe, the middle of its U.
        Horseshoe& h = launch(STAKE + Vector3f(0, -0.05f, 0.3f), c.rotation, Vector3f(), c.spin);
        runUntilRest(20);
        EXPECT_FALSE(h.isInFlight()) << c.what;
        EXPECT_TRUE(insideOutline(h, STAKE)) << c.what;
        EXPECT_NEAR(h.getTransform().getTranslation()[2], GROUND + 0.03f, 0.01f) << c.what;
        level->getHorseshoesInMotion().clear();
        h.editTransform().editTranslation()[0] += 5; // out of the next one's way
    }
}

// Back to the waiting places under the camera rig in 1.5 s, along an arc whose top is a
// quarter of the way's length above the straight line.
TEST_P(Landing, RetrievalCarriesEveryHorseshoeBackAlongAnArc) {
    Horseshoe& red = launch(Vector3f(-1, 2, GROUND + 0.2f), TQuaternion(), Vector3f());
    Horseshoe& blue =
        launch(Vector3f(2, 4, GROUND + 0.2f), turn(10, Vector3f(1, 0, 0)), Vector3f(0.5f, 0, 0));
    runUntilRest(20);
    ASSERT_FALSE(red.isInFlight());
    ASSERT_FALSE(blue.isInFlight());
    red.setRestPosition(Vector3f(-1, 2.5f, -2));
    blue.setRestPosition(Vector3f(1, 2.4f, -2));

    Quor::Entities::Camera* camera = rules.get()->getCamera().get();
    ASSERT_NE(camera, nullptr);
    Quor::Transform before;
    blue.getWorldTransform(before);
    level->retrieveHorseshoes();
    Quor::Transform after;
    blue.getWorldTransform(after);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after.getTranslation()[i], before.getTranslation()[i], 1e-5f)
            << "the move under the rig keeps it where it was";
    EXPECT_NEAR(std::fabs(after.getRotation().dot(before.getRotation())), 1.0f, 1e-6f);
    std::vector<Horseshoe*> shoes{&red, &blue};
    std::vector<Vector3f> from;
    std::vector<float> highest(2, 0.0f);
    for (Horseshoe* h : shoes) {
        EXPECT_EQ(h->getParent(), camera->getParent());
        EXPECT_EQ(h->getRestingContactCount(), 0u);
        EXPECT_TRUE(h->isMoving());
        from.push_back(h->getTransform().getTranslation());
    }
    int frames = 0;
    while ((red.isMoving() || blue.isMoving()) && frames < 200) {
        level->simulate();
        ++frames;
        for (size_t i = 0; i < 2; ++i) {
            Horseshoe& h = *shoes[i];
            if (!h.isMoving())
                continue;
            const Vector3f to = h.getRestPosition();
            const float along = h.getTravelled() / (to - from[i]).length();
            const Vector3f straight = from[i] + (to - from[i]) * along;
            highest[i] = std::max(highest[i], h.getTransform().getTranslation()[2] - straight[2]);
        }
    }
    EXPECT_NEAR(frames, std::lround(1.5f / step), 1);
    for (size_t i = 0; i < 2; ++i) {
        Horseshoe& h = *shoes[i];
        EXPECT_EQ(h.getTransform().getTranslation(), h.getRestPosition());
        EXPECT_EQ(h.getTransform().getRotation(), h.getRestRotation());
        const float distance = (h.getRestPosition() - from[i]).length();
        EXPECT_NEAR(highest[i], 0.25f * distance, 0.002f * distance) << "shoe " << i;
    }
}

// What the physics can't move it stops, says why, and the frame goes on.
TEST_P(Landing, HorseshoesInAStateThePhysicsCantUseStop) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float scale;
        Vector3f position, velocity, spin;
        const char* logged;
    } cases[] = {
        {"scale 0", 0, Vector3f(0, -4, GROUND + 1), Vector3f(0, 3, 2), Vector3f(),
         "its scale is not a positive number"},
        {"negative scale", -1, Vector3f(0, -4, GROUND + 1), Vector3f(0, 3, 2), Vector3f(),
         "its scale is not a positive number"},
        {"NaN velocity", 1, Vector3f(0, -4, GROUND + 1), Vector3f(0, nan, 2), Vector3f(),
         "its velocity or spin is no finite number"},
        {"endless spin", 1, Vector3f(0, -4, GROUND + 1), Vector3f(0, 3, 2), Vector3f(inf, 0, 0),
         "its velocity or spin is no finite number"},
        {"NaN position", 1, Vector3f(nan, -4, GROUND + 1), Vector3f(0, 3, 2), Vector3f(),
         "its placement is no finite number"},
    };
    for (const auto& c : cases) {
        QuorTest::LogCapture log(4);
        Horseshoe& h = launch(c.position, TQuaternion(), c.velocity, c.spin, c.scale);
        level->simulate();
        EXPECT_FALSE(h.isInFlight()) << c.what;
        EXPECT_TRUE(level->hasNoHorseshoesInMotion()) << c.what;
        EXPECT_EQ(log.count(std::string(" stopped: ") + c.logged), 1) << c.what << ": " << log.text;
        EXPECT_TRUE(finite(h.getTransform().getTranslation())) << c.what;
    }
}

// A paused game (a step of 0) moves nothing; a horseshoe off the terrain falls onto the
// floor under it and rests there.
TEST_P(Landing, APausedGameMovesNothingAndAHorseshoeOffTheTerrainLandsOnTheFloor) {
    QuorTest::LogCapture log(4);
    Horseshoe& away = launch(Vector3f(30, 0, GROUND + 1), TQuaternion(), Vector3f(1, 0, 0));
    rules.get()->getGame()->getClock().step = 0;
    level->simulate();
    EXPECT_EQ(away.getTransform().getTranslation(), Vector3f(30, 0, GROUND + 1));
    EXPECT_EQ(away.getVelocity(), Vector3f(1, 0, 0));
    EXPECT_FALSE(level->hasNoHorseshoesInMotion());

    rules.get()->getGame()->getClock().step = step;
    runUntilRest(20);
    EXPECT_FALSE(away.isInFlight());
    EXPECT_NEAR(away.getTransform().getTranslation()[2], FIELD_SHIFT, 1e-3f);
    EXPECT_GE(log.count("is off the terrain and lands on the floor"), 1);
}

// However it is turned, the terrain under every corner is searched: on a field of 5 cm
// cells, a corner far out from the horseshoe's middle lands on the cell under it instead
// of sinking through.
TEST_P(Landing, EveryCornerFindsTheTerrainUnderIt) {
    writeFlatLevel("Levels/Fine.xml", 41, 2);
    rules = makeRules();
    level = &load("Levels/Fine.xml");
    Horseshoe& h = launch(Vector3f(0.015f, 0.1f, GROUND + 0.3f),
                          turn(-15, Vector3f(0, 1, 0)) * turn(45, Vector3f(0, 0, 1)), Vector3f());
    float lowest = 1e9f;
    for (int frame = 0; frame < 1200 && h.isInFlight(); ++frame) {
        level->simulate();
        for (uint32_t corner = 0; corner < 4; ++corner)
            lowest = std::min(lowest, h.samplePointInWorld(corner)[2]);
    }
    EXPECT_FALSE(h.isInFlight());
    EXPECT_GT(lowest, GROUND + 0.025f) << "the skin's 0.03 above the ground, never below";
}

// Each horseshoe meets the floor in time, also when another one touches the terrain later
// in the same stretch of the frame.
TEST_P(Landing, AHorseshoeOffTheTerrainMeetsTheFloorWhileAnotherLands) {
    Horseshoe& onField =
        launch(Vector3f(-4, -4, GROUND + 0.06f), TQuaternion(), Vector3f(0, 0, -3));
    Horseshoe& offField =
        launch(Vector3f(30, 0, FIELD_SHIFT + 0.015f), TQuaternion(), Vector3f(0, 0, -3));
    level->simulate();
    EXPECT_FALSE(onField.isInFlight());
    EXPECT_FALSE(offField.isInFlight());
    EXPECT_NEAR(onField.getTransform().getTranslation()[2], GROUND + 0.03f, 1e-4f);
    EXPECT_NEAR(offField.getTransform().getTranslation()[2], FIELD_SHIFT, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(, Landing, ::testing::ValuesIn(FRAME_RATES), frameRateName);
