// A level for the physics: a flat field of 20 x 20 m whose surface lies at GROUND (the
// field is raised by FIELD_SHIFT, so its floor lies at FIELD_SHIFT), a stake at STAKE on
// it, the rules' game stepping 1/60 s a frame (or the frame of the suite's frame rate), and
// the cues "HitGround" and "HitStake" recorded. Horseshoes are thrown straight into the
// level.
#pragma once
#include "engine/effects/Dust.h"
#include "engine/entities/Game.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"

#include "tests/game/entities/level/LevelFixture.h"
#include "tests/support/RecordingSoundSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace QuorTest {

using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Level;

constexpr float STEP = 1.0f / 60.0f;
constexpr float FIELD_SHIFT = 0.5f;
constexpr float GROUND = 1.5f;
const Vector3f STAKE(0.0f, 3.0f, GROUND);

inline TQuaternion turn(float degrees, const Vector3f& axis) {
    return TQuaternion::fromAxisAngle(degrees, axis);
}

inline bool finite(const Vector3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The body's kinetic energy, its turning weighed by the body inertia.
inline float kineticEnergy(const Horseshoe& h) {
    Vector3f spin = h.getAngularVelocity();
    h.getTransform().getRotation().inverseRotate(spin);
    Vector3f turning;
    h.getInertia().transformVector(turning, spin);
    return 0.5f * h.getMass() * h.getVelocity().lengthSquared() + 0.5f * spin.dot(turning);
}

// The world velocity of a body point.
inline Vector3f pointVelocity(const Horseshoe& h, const Vector3f& bodyPoint) {
    Vector3f r = bodyPoint;
    h.getTransform().getRotation().rotate(r);
    Vector3f spin;
    spin.setCross(h.getAngularVelocity(), r);
    return h.getVelocity() + spin;
}

class PhysicsFixture : public QuorTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        writeFlatLevel("Levels/Flat.xml");
        level = &load("Levels/Flat.xml");
        rules.get()->findStakes(level);
        ASSERT_EQ(rules.get()->getStakes().size(), 1u);
        step = frameLength();
        rules.get()->getGame()->getClock().step = step;
        cues = std::make_unique<QuorTest::RecordingSoundSet>(
            *Vantor::Config::SettingsManager::getInstance().getSoundSet(),
            std::initializer_list<const char*>{"HitGround", "HitStake"});
    }
    void TearDown() override {
        cues.reset();
        LevelFixture::TearDown();
    }

    // The length of the frames the test runs.
    virtual float frameLength() const { return STEP; }

    // A flat field of the extent with samples x samples heights, the stake, and the camera
    // the level needs.
    static void writeFlatLevel(const std::string& file, int samples = 21, int extent = 20) {
        writeLevel(file, samples, extent, 1, [](int) { return 255; });
    }
    // A field of the extent and height whose grey value (0 to 255) in each column of
    // samples, from -x to +x, is the function's; the rest as a flat field.
    static void writeLevel(const std::string& file, int samples, int extent, float height,
                           const std::function<int(int column)>& grey) {
        std::ostringstream map;
        map << "P2\n" << samples << " " << samples << "\n255\n";
        for (int i = 0; i < samples * samples; ++i)
            map << grey(i % samples) << " ";
        const size_t name = file.rfind('/') + 1;
        const std::string heights = file.substr(name, file.rfind('.') - name) + "Height.pgm";
        write("Levels/" + heights, map.str());
        const std::string size = std::to_string(extent);
        std::ostringstream z;
        z << height;
        write(file, "<Level>\n"
                    "  <DustColor color=\"(10, 20, 30)\"/>\n"
                    "  <HeightField dimensions=\"(" +
                        size + ", " + size + ", " + z.str() +
                        ")\" position=\"(0, 0, 0.5)\">\n"
                        "    <heightmap filename=\"" +
                        heights +
                        "\"/>\n"
                        "    <colormap filename=\"MeadowGround.bmp\"/>\n"
                        "    <detailmap filename=\"Detail.bmp\"/>\n"
                        "  </HeightField>\n"
                        "  <Actor class=\"Stake\" position=\"(0, 3, 0)\"/>\n"
                        "  <Actor class=\"Camera\" position=\"(0, -6, 3)\" angle=\"0\"/>\n"
                        "</Level>\n");
    }

    // A horseshoe of the round, in flight from the placement with the velocities.
    Horseshoe& launch(const Vector3f& position, const TQuaternion& rotation,
                      const Vector3f& velocity, const Vector3f& spin = Vector3f(),
                      float scale = 1.0f) {
        auto* h = new Horseshoe(Quor::Transform(), scale);
        level->addChild(EntityHandle<Quor::Entities::Entity>(h));
        rules.get()->getHorseshoes().emplace_back(h);
        Quor::Transform& placement = h->editTransform();
        placement.editTranslation() = position;
        placement.editRotation() = rotation;
        h->setVelocity(velocity);
        h->setAngularVelocity(spin);
        h->setInFlight();
        level->getHorseshoesInMotion().emplace_back(h);
        return *h;
    }

    // New rules playing a new level of the file, the horseshoes of the old ones left behind.
    void useLevel(const std::string& file) {
        rules = makeRules();
        level = &load(file);
        rules.get()->findStakes(level);
        rules.get()->getGame()->getClock().step = step;
    }

    // Moves the horseshoe up or down until its sample point lies at the height.
    static void raisePointTo(Horseshoe& h, uint32_t point, float height) {
        h.editTransform().editTranslation()[2] += height - h.samplePointInWorld(point)[2];
    }

    // Runs frames until nothing is in motion or the seconds have passed; the frames run.
    int runUntilRest(float seconds) {
        const int frames = int(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) {
            if (level->hasNoHorseshoesInMotion())
                return i;
            level->simulate();
        }
        return frames;
    }

    // The first collision ahead within a frame, with every horseshoe moved up to it.
    bool advanceToNextEvent(float limit = 1.0f) {
        float t = limit;
        if (!level->findNextCollision(t))
            return false;
        level->advanceAll(t, false);
        return true;
    }

    int dustCount() const {
        int n = 0;
        for (int32_t i = 0; i < level->getChildCount(); ++i)
            if (EntityHandle<Quor::Effects::Dust>(level->getChild(i)).get())
                ++n;
        return n;
    }

    Level* level = nullptr;
    std::unique_ptr<QuorTest::RecordingSoundSet> cues;
    float step = STEP;
};

// A frame rate the physics runs at, and the steps it cuts each frame into.
struct FrameRate {
    const char* name;
    float frame;
    int steps;
};
// 60 frames a second, one step each, and 20, whose frames of 50 ms run as three steps.
const FrameRate FRAME_RATES[] = {{"60fps", STEP, 1}, {"20fps", 0.05f, 3}};

class AtFrameRates : public PhysicsFixture, public ::testing::WithParamInterface<FrameRate> {
protected:
    float frameLength() const override { return GetParam().frame; }
};

inline void PrintTo(const FrameRate& rate, std::ostream* out) { *out << rate.name; }
inline std::string frameRateName(const ::testing::TestParamInfo<FrameRate>& info) {
    return info.param.name;
}

} // namespace QuorTest
