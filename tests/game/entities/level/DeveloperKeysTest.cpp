// The keys of developer mode, read from the application window's keyboard: the move keys
// shift the actor around the camera rig, "S" toggles slow motion; outside developer mode
// they do nothing.
#include "engine/input/KeyEnumeration.h"
#include "game/entities/level/Camera.h"
#include "game/entities/states/State.h"

#include "tests/game/entities/level/LevelFixture.h"
#include "tests/game/entities/level/WindowedLevel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace QuorTest;
using Quor::Vector3f;
using Quor::Input::KeyEnumeration;
using Vantor::Entities::Level;

namespace {

class Staying : public Vantor::Entities::State {
public:
    void enter() override {}
    void exit() override {}
    State* update() override { return this; }
};

class DeveloperKeys : public QuorTest::WindowedLevelTest {
protected:
    bool devMode() const override { return true; }

    // A level playing a round, its camera rig in a group when asked.
    Level& playing(bool grouped) {
        std::string text = shippedFile("Levels/Meadow.xml");
        if (grouped)
            text = replaced(text, "<Actor class=\"Camera\" position=\"(0, -8, 3.2)\" angle=\"0\"/>",
                            "<Actor class=\"Dummy\"><Actor class=\"Camera\" position=\"(0, -8, "
                            "3.2)\" angle=\"0\"/></Actor>");
        QuorTest::writeFile("Levels/Play.xml", text);
        Level& level = load("Levels/Play.xml");
        level.setState(new Staying);
        return level;
    }
    Vector3f eye() const {
        Vector3f at;
        rules->getCamera().get()->localToWorldPoint(at);
        return at;
    }
    // The keys go down together for one check pass of the level, then up again.
    void tap(Level& level, std::initializer_list<const KeyEnumeration*> keys) {
        for (const KeyEnumeration* key : keys)
            keyboard().onKeyPressed(*key);
        EXPECT_TRUE(level.update());
        keyboard().render();
        for (const KeyEnumeration* key : keys)
            keyboard().onKeyReleased(*key);
        keyboard().render();
    }
};

class OutsideDeveloperMode : public QuorTest::WindowedLevelTest {};

} // namespace

// "I", "K", "L", "J" move the group 2 cm along y and x; SHIFT moves ten times as far; the
// rig inside it stands on the ground again and the camera keeps its height above it.
TEST_F(DeveloperKeys, TheMoveKeysShiftTheActorAroundTheCameraRig) {
    Level& level = playing(true);
    struct Case {
        std::initializer_list<const KeyEnumeration*> keys;
        Vector3f move;
    };
    const Case cases[] = {
        {{&KeyEnumeration::I}, Vector3f(0, 0.02f, 0)},
        {{&KeyEnumeration::K}, Vector3f(0, -0.02f, 0)},
        {{&KeyEnumeration::L}, Vector3f(0.02f, 0, 0)},
        {{&KeyEnumeration::J}, Vector3f(-0.02f, 0, 0)},
        {{&KeyEnumeration::SHIFT, &KeyEnumeration::I, &KeyEnumeration::L}, Vector3f(0.2f, 0.2f, 0)},
        {{&KeyEnumeration::I, &KeyEnumeration::K}, Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Vector3f before = eye();
        tap(level, c.keys);
        const Vector3f after = eye();
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(after[i] - before[i], c.move[i], 1e-4f) << "axis " << i;
        const float ground = level.getHeightField()->getHeight(Quor::Vector2f(after[0], after[1]));
        EXPECT_NEAR(after[2] - ground, 3.2f, 1e-3f);
    }
}

// A camera at the file's top level has the level itself around its rig: "U" lowers the
// level and "O" raises it, camera and all.
TEST_F(DeveloperKeys, UpAndDownMoveTheLevelAroundATopLevelRig) {
    Level& level = playing(false);
    const Vector3f start = eye();
    tap(level, {&KeyEnumeration::U});
    EXPECT_NEAR(eye()[2] - start[2], -0.02f, 1e-4f);
    EXPECT_NEAR(level.getTransform().getTranslation()[2], -0.02f, 1e-6f);
    tap(level, {&KeyEnumeration::SHIFT, &KeyEnumeration::O});
    EXPECT_NEAR(eye()[2] - start[2], 0.18f, 1e-4f);
}

TEST_F(DeveloperKeys, SlowMotionTogglesOnlyBetweenOneAndATenth) {
    Level& level = playing(true);
    Quor::Base::GameClock& clock = game->getClock();
    tap(level, {&KeyEnumeration::S});
    EXPECT_FLOAT_EQ(clock.getTimeScale(), 0.1f);
    tap(level, {&KeyEnumeration::S});
    EXPECT_FLOAT_EQ(clock.getTimeScale(), 1.0f);
    clock.setTimeScale(0.5f);
    tap(level, {&KeyEnumeration::S});
    EXPECT_FLOAT_EQ(clock.getTimeScale(), 1.0f);
    // A key held on does not toggle again.
    keyboard().onKeyPressed(KeyEnumeration::S);
    level.update();
    keyboard().render();
    level.update();
    EXPECT_FLOAT_EQ(clock.getTimeScale(), 0.1f);
}

TEST_F(OutsideDeveloperMode, TheKeysDoNothing) {
    Level& level = load("Levels/Meadow.xml");
    level.setState(new Staying);
    Vector3f before, after;
    rules->getCamera().get()->localToWorldPoint(before);
    for (const KeyEnumeration* key :
         {&KeyEnumeration::SHIFT, &KeyEnumeration::I, &KeyEnumeration::S})
        keyboard().onKeyPressed(*key);
    EXPECT_TRUE(level.update());
    rules->getCamera().get()->localToWorldPoint(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(game->getClock().getTimeScale(), 1.0f);
}
