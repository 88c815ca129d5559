// Horseshoes in flight: free flight, impacts with one and two contacts, energy, and the
// launches that must all come to rest.
#include "tests/game/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <random>

using namespace QuorTest;
using Vantor::Entities::ContactEvent;

namespace {

class Flight : public AtFrameRates {
protected:
    // The pending contacts of the event ahead, with the normal velocity and the sliding
    // velocity of each contact point before and after the level answers it.
    struct Answered {
        std::vector<ContactEvent> contacts;
        std::vector<float> normalBefore, normalAfter;
        std::vector<Vector3f> slideBefore, slideAfter;
        float energyBefore = 0, energyAfter = 0;
    };

    Answered answerNextEvent(Horseshoe& h) {
        Answered out;
        if (!advanceToNextEvent()) {
            ADD_FAILURE() << "no event ahead";
            return out;
        }
        EXPECT_EQ(level->getEventHorseshoe().get(), &h);
        for (uint32_t i = 0; i < h.getPendingContactCount(); ++i)
            out.contacts.push_back(h.getPendingContact(i));
        auto measure = [&](std::vector<float>& normal, std::vector<Vector3f>& slide) {
            for (const ContactEvent& c : out.contacts) {
                const Vector3f u = pointVelocity(h, h.getSamplePoints()[c.point]);
                normal.push_back(c.normal.dot(u));
                slide.push_back(u - c.normal * c.normal.dot(u));
            }
        };
        measure(out.normalBefore, out.slideBefore);
        out.energyBefore = kineticEnergy(h);
        level->resolveEvent();
        measure(out.normalAfter, out.slideAfter);
        out.energyAfter = kineticEnergy(h);
        return out;
    }
};

void expectNear(const Vector3f& actual, const Vector3f& expected, float tolerance,
                const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}

} // namespace

// Within a step the horseshoe moves on a straight line and turns evenly; gravity acts once,
// at the step's end. A frame of 20 ms or less is one step; a longer one runs as equal steps,
// each as a frame of that length would.
TEST_P(Flight, FreeFlightMovesInStepsAndFallsAtEachStepsEnd) {
    Horseshoe& spinning = launch(Vector3f(0, -5, GROUND + 40), turn(30, Vector3f(1, 0, 0)),
                                 Vector3f(1, 2, 3), Vector3f(0.5f, 0, 2));
    Horseshoe& still =
        launch(Vector3f(3, -5, GROUND + 40), turn(30, Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
    const TQuaternion stillRotation = still.getTransform().getRotation();
    const float g = spinning.getGravity();
    const float h = step / float(GetParam().steps);
    for (int frame = 0; frame < 30; ++frame) {
        Vector3f x = spinning.getTransform().getTranslation();
        Vector3f v = spinning.getVelocity();
        for (int i = 0; i < GetParam().steps; ++i) {
            x += v * h;
            v[2] -= g * h;
        }
        level->simulate();
        EXPECT_EQ(level->getLastFrameEventCount(), 0u);
        expectNear(spinning.getTransform().getTranslation(), x, 1e-4f, "position");
        expectNear(spinning.getVelocity(), v, 1e-5f, "velocity");
        EXPECT_EQ(spinning.getAngularVelocity(), Vector3f(0.5f, 0, 2));
        EXPECT_NEAR(spinning.getTransform().getRotation().normSquared(), 1.0f, 1e-6f);
        EXPECT_TRUE(spinning.getTransform().getRotation() !=
                    spinning.getPreviousTransform().getRotation());
    }
    EXPECT_EQ(still.getTransform().getRotation(), stillRotation);
}

// A bounce at one point: the point leaves with -e times its normal speed and k times its
// sliding, e and k of the ground (0.25, 0.2) or of the stake (0.5, 0.7).
TEST_P(Flight, OneContactBouncesThePointByRestitutionAndDamping) {
    struct Case {
        const char* what;
        Vector3f position;
        TQuaternion rotation;
        Vector3f velocity, spin;
        float e, k;
    };
    const Case cases[] = {
        {"ground, tilted", Vector3f(-3, -3, GROUND + 0.4f), turn(25, Vector3f(1, 1, 0)),
         Vector3f(0.5f, 0.3f, -3), Vector3f(1, -2, 0.5f), 0.25f, 0.2f},
        {"ground, spinning fast", Vector3f(4, -2, GROUND + 0.6f), turn(50, Vector3f(0, 1, 0.2f)),
         Vector3f(-1, 2, -1), Vector3f(8, 3, 0), 0.25f, 0.2f},
        {"stake face", Vector3f(0.02f, 2.0f, GROUND + 0.5f), turn(200, Vector3f(0, 0, 1)),
         Vector3f(0, 5, 0), Vector3f(), 0.5f, 0.7f},
    };
    for (const Case& c : cases) {
        Horseshoe& h = launch(c.position, c.rotation, c.velocity, c.spin);
        const Answered a = answerNextEvent(h);
        ASSERT_EQ(a.contacts.size(), 1u) << c.what;
        EXPECT_LT(a.normalBefore[0], 0.0f) << c.what;
        EXPECT_NEAR(a.normalAfter[0], -c.e * a.normalBefore[0], 1e-5f) << c.what;
        expectNear(a.slideAfter[0], a.slideBefore[0] * c.k, 1e-5f, c.what);
        h.stop();
        level->getHorseshoesInMotion().clear();
    }
}

// Two points touching at once both bounce by the two-contact restitution and keep its share
// of their sliding (0.2 and 0.1 on the ground); the shoe is tilted about the line through
// them, so the ground's normal is no axis of the horseshoe.
TEST_P(Flight, TwoContactsBounceBothPointsByTheRestitution) {
    const struct {
        float tilt, spin;
        Vector3f velocity;
    } cases[] = {{30, 0, Vector3f(0, 0, -2.5f)},
                 {20, 3, Vector3f(0.4f, 0.2f, -2)},
                 {-40, -6, Vector3f(-1, 1, -3)},
                 {60, 1, Vector3f(0, -2, -0.5f)}};
    for (const auto& c : cases) {
        Horseshoe& h = launch(Vector3f(-2, -4, GROUND + 0.5f), turn(c.tilt, Vector3f(1, 0, 0)),
                              c.velocity, Vector3f(c.spin, 0, 0));
        const Answered a = answerNextEvent(h);
        ASSERT_EQ(a.contacts.size(), 2u) << "tilt " << c.tilt;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_LT(a.normalBefore[i], 0.0f);
            EXPECT_NEAR(a.normalAfter[i], -0.2f * a.normalBefore[i], 1e-4f)
                << "tilt " << c.tilt << ", point " << a.contacts[i].point;
            expectNear(a.slideAfter[i], a.slideBefore[i] * 0.1f, 1e-4f, "sliding");
        }
        EXPECT_LE(a.energyAfter, a.energyBefore) << "tilt " << c.tilt;
        h.stop();
        level->getHorseshoesInMotion().clear();
    }
}

// How a point bounces (its restitution e and the share k of its sliding it keeps) follows
// the steepness of what it hits: a single point bounces off anything but an upright face as
// off the ground, two points at once only off something less steep than a wall (a normal
// whose z is above 0.1); two points striking a wall or the stake bounce as off the stake.
TEST_P(Flight, TheSteepnessOfTheSurfaceChoosesHowContactsBounce) {
    // Fields of 2 x 2 m rising by the height across the cell from x = 0 to 0.1, from the
    // field's floor at 0.5: normals whose z is 0.3 and 0.066.
    writeLevel("Levels/Slope.xml", 21, 2, 0.318f, [](int c) { return c <= 10 ? 0 : 255; });
    writeLevel("Levels/Wall.xml", 21, 2, 1.5f, [](int c) { return c <= 10 ? 0 : 255; });
    const TQuaternion square, skew = turn(10, Vector3f(0, 0, 1));
    // Flat and turned half round, the base of the U leads towards +y.
    const TQuaternion backwards = turn(180, Vector3f(0, 0, 1));
    struct Case {
        const char* what;
        const char* file;
        Vector3f position;
        TQuaternion rotation;
        Vector3f velocity;
        size_t contacts;
        float normalZ, e, k;
    };
    const Case cases[] = {
        // The right-hand corners lead into the rise, both at once unless the shoe is turned.
        {"slope, one corner", "Levels/Slope.xml", Vector3f(-0.2f, 0, 0.7f), skew,
         Vector3f(3, 0.5f, -1), 1, 0.3f, 0.25f, 0.2f},
        {"slope, two corners", "Levels/Slope.xml", Vector3f(-0.2f, 0, 0.7f), square,
         Vector3f(3, 0.5f, -1), 2, 0.3f, 0.2f, 0.1f},
        {"wall, one corner", "Levels/Wall.xml", Vector3f(-0.2f, 0, 1.4f), skew,
         Vector3f(3, 0.5f, -1), 1, 0.066f, 0.25f, 0.2f},
        {"wall, two corners", "Levels/Wall.xml", Vector3f(-0.2f, 0, 1.4f), square,
         Vector3f(3, 0.5f, -1), 2, 0.066f, 0.7f, 0.7f},
        // The two middle points of the base strike the stake's face.
        {"stake, two points", "Levels/Flat.xml", STAKE + Vector3f(0, -0.5f, 0.4f), backwards,
         Vector3f(0.3f, 4, -0.5f), 2, 0.0f, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useLevel(c.file);
        Horseshoe& h = launch(c.position, c.rotation, c.velocity);
        const Answered a = answerNextEvent(h);
        ASSERT_EQ(a.contacts.size(), c.contacts);
        for (size_t i = 0; i < a.contacts.size(); ++i) {
            SCOPED_TRACE("point " + std::to_string(a.contacts[i].point));
            EXPECT_NEAR(a.contacts[i].normal[2], c.normalZ, 1e-3f);
            EXPECT_LT(a.normalBefore[i], 0.0f);
            EXPECT_NEAR(a.normalAfter[i], -c.e * a.normalBefore[i], 1e-4f);
            expectNear(a.slideAfter[i], a.slideBefore[i] * c.k, 1e-4f, "sliding");
        }
    }
}

// Over random landings, with one contact or two, the ground never gives the horseshoe
// energy.
TEST_P(Flight, NoGroundImpactGainsEnergy) {
    std::mt19937 random(4);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int twoContacts = 0;
    for (int i = 0; i < 120; ++i) {
        const bool pair = i % 2 == 1;
        const Vector3f axis =
            pair ? Vector3f(1, 0, 0) : Vector3f(unit(random), unit(random), 0.3f * unit(random));
        const Vector3f spin =
            pair ? Vector3f(10 * unit(random), 0, 0)
                 : Vector3f(10 * unit(random), 10 * unit(random), 10 * unit(random));
        Horseshoe& h =
            launch(Vector3f(6 * unit(random), -6 + 3 * unit(random), GROUND + 0.5f),
                   turn(70 * unit(random), axis),
                   Vector3f(3 * unit(random), 3 * unit(random), -1 - 4 * (unit(random) + 1)), spin);
        const Answered a = answerNextEvent(h);
        ASSERT_FALSE(a.contacts.empty());
        if (a.contacts.size() == 2)
            ++twoContacts;
        if (a.contacts[0].normal[2] > 0.5f) {
            EXPECT_LE(a.energyAfter, a.energyBefore * (1 + 1e-5f) + 1e-6f) << "landing " << i;
        }
        h.stop();
        level->getHorseshoesInMotion().clear();
    }
    EXPECT_GT(twoContacts, 30);
}

// Throws of every speed and spin in several orientations all come to rest within 20 s of
// game time: nothing becomes NaN, nothing needs stopping for bad state, no frame comes
// near the cap of events.
TEST_P(Flight, EveryThrowComesToRest) {
    QuorTest::LogCapture log(3);
    const TQuaternion orientations[] = {TQuaternion(), turn(-90, Vector3f(1, 0, 0)),
                                        turn(35, Vector3f(0.3f, 1, 0)),
                                        turn(150, Vector3f(0, 0, 1))};
    uint32_t mostEvents = 0;
    int throws = 0;
    for (float spin : {0.0f, 4.0f, 10.0f, 20.0f})
        for (float speed : {2.0f, 4.0f, 7.0f, 10.0f})
            for (const TQuaternion& orientation : orientations) {
                const float up = 0.45f + 0.05f * float(throws % 5);
                Horseshoe& h = launch(
                    Vector3f(0.1f * float(throws % 7) - 0.3f, -3, GROUND + 1.2f), orientation,
                    Vector3f(0.05f * speed, std::cos(up) * speed, std::sin(up) * speed),
                    Vector3f(spin, 0, 0.1f * spin));
                ++throws;
                int frames = 0;
                for (; frames < 1200 && h.isInFlight(); ++frames) {
                    level->simulate();
                    mostEvents = std::max(mostEvents, level->getLastFrameEventCount());
                    ASSERT_TRUE(finite(h.getTransform().getTranslation()) &&
                                finite(h.getVelocity()) && finite(h.getAngularVelocity()))
                        << "spin " << spin << ", speed " << speed << ", frame " << frames;
                }
                EXPECT_FALSE(h.isInFlight()) << "spin " << spin << ", speed " << speed;
                level->simulate(); // the next search lets go of it
                EXPECT_TRUE(level->hasNoHorseshoesInMotion());
                level->getHorseshoesInMotion().clear();
            }
    EXPECT_LT(mostEvents, 100u);
    EXPECT_EQ(log.text, "");
}

INSTANTIATE_TEST_SUITE_P(, Flight, ::testing::ValuesIn(FRAME_RATES), frameRateName);
