/*
 * Drives a game, its level and the level's camera under a running application: clocks, the pause
 * key, the types each setter accepts, ownership, and the order of drawing. Being a child of the
 * application and being its current game are separate: the tree gives the game its passes and its
 * end, while the current game has its clock advanced and its level drawn. startGame() sets up
 * both. frame() plays one frame of input, update and time, and the drawing tests compare the
 * placements the render context recorded.
 */
#include "engine/entities/BasicGame.h"
#include "engine/entities/BasicLevel.h"
#include "engine/entities/Camera.h"
#include "engine/entities/DefaultGame.h"
#include "engine/entities/DefaultLevel.h"
#include "engine/geometry/ModelImpl.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/math/Constants.h"

#include "tests/engine/entities/ActorTestFixture.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <string>

using namespace QuorTest;
using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::BasicGame;
using Quor::Entities::BasicLevel;
using Quor::Entities::Camera;
using Quor::Entities::DefaultGame;
using Quor::Entities::DefaultLevel;
using Quor::Entities::EntityHandle;
using Quor::Input::KeyEnumeration;
using QuorTest::thrownText;

namespace {

class Sky : public Quor::Geometry::ModelImpl {
public:
    void draw() override { engineLog().push_back("draw sky"); }
};

class GameTest : public ActorTest {
protected:
    BasicGame* startGame() {
        auto* game = add(new BasicGame(app));
        app->setGame(game);
        return game;
    }
    void frame(BasicGame* game, bool pressP) {
        // The set is emptied each time, so a key from the last frame does not count as pressed
        // again.
        keyboard().pressed.clear();
        if (pressP)
            keyboard().pressed.insert(&KeyEnumeration::P);
        // The update comes before the time step, so a pause or resume already applies to the half
        // second of the frame in which P is pressed.
        game->callUpdate();
        app->advanceTime(0.5f);
    }
};

} // namespace

TEST_F(GameTest, TheApplicationAdvancesTheCurrentGamesClockAfterItsOwn) {
    BasicGame* game = startGame();
    app->advanceTime(0.25f);
    EXPECT_FLOAT_EQ(app->getClock().getTime(), 0.25f);
    EXPECT_FLOAT_EQ(game->getClock().getTime(), 0.25f);
    // The scale affects the game's clock alone: 0.25 * 2 = 0.5 is added to 0.25, giving 0.75,
    // while the application's clock reads 0.5.
    game->getClock().setTimeScale(2.0f);
    app->advanceTime(0.25f);
    EXPECT_FLOAT_EQ(game->getClock().step, 0.5f);
    EXPECT_FLOAT_EQ(game->getClock().getTime(), 0.75f);
    EXPECT_FLOAT_EQ(app->getClock().getTime(), 0.5f);
}

// P pressed in a frame stops the game's time, pressed again starts it at normal speed.
TEST_F(GameTest, PressingPPausesAndResumesTheGameClock) {
    struct Case {
        float scale;
        float afterFirst;
        float afterSecond;
    };
    // A press turns any nonzero scale to 0, and 0 to 1. A game at 0.5 therefore comes back at 1
    // and not at its former scale, and one that starts at 0 is started by the first press.
    for (const Case& c : {Case{1.0f, 0.0f, 1.0f}, Case{0.5f, 0.0f, 1.0f}, Case{0.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.scale);
        BasicGame* game = startGame();
        game->getClock().setTimeScale(c.scale);
        frame(game, false);
        EXPECT_EQ(game->getClock().getTimeScale(), c.scale);
        const float before = game->getClock().getTime();
        frame(game, true);
        EXPECT_EQ(game->getClock().getTimeScale(), c.afterFirst);
        EXPECT_FLOAT_EQ(game->getClock().step, 0.5f * c.afterFirst);
        EXPECT_FLOAT_EQ(game->getClock().getTime(), before + 0.5f * c.afterFirst);
        // A frame without a press must leave the scale alone; the change comes from the press, not
        // from each update.
        frame(game, false);
        EXPECT_EQ(game->getClock().getTimeScale(), c.afterFirst);
        frame(game, true);
        EXPECT_EQ(game->getClock().getTimeScale(), c.afterSecond);
        // The application lets go of the game before it ends, so the next case starts with no
        // current game.
        app->setGame(nullptr);
        game->destroy();
    }
}

TEST_F(GameTest, OnlyBasicGamesAndBasicLevelsAreAccepted) {
    BasicGame* game = startGame();
    auto* plain = add(new DefaultGame(app));
    EXPECT_EQ(thrownText([&] { app->setGame(plain); }), "Bad Level type, must be BasicGame");
    // The refusal must come before anything is changed, so the earlier game stays current;
    // setLevel() below keeps to the same rule.
    EXPECT_EQ(app->getGame(), game);

    auto* level = add(new BasicLevel(game), game);
    auto* other = add(new DefaultLevel(game), game);
    game->setLevel(level);
    EXPECT_EQ(thrownText([&] { game->setLevel(other); }), "Bad Level type, must be BasicLevel");
    EXPECT_EQ(game->getLevel(), level);
    // The level is a child of one game and the current level of another, so setLevel() does not
    // depend on the level's parent.
    plain->setLevel(other); // a default game takes any level
    EXPECT_EQ(plain->getLevel(), other);

    EXPECT_TRUE(game->begin());
    EXPECT_TRUE(game->end());
    // Ending a game drops its current level.
    EXPECT_EQ(game->getLevel(), nullptr);
    game->setLevel(nullptr);
    // Returns the game that was current until now.
    EXPECT_EQ(app->setGame(nullptr), game);
}

TEST_F(GameTest, AGamesChildrenRunItsPassesAndEndWithIt) {
    BasicGame* game = startGame();
    auto* level = add(new BasicLevel(game), game);
    Actor* actor = add(new Actor, level);
    // Marks the actor dirty. The flag can be cleared only if the pass travels from the application
    // through game and level to the actor.
    actor->editTransform();
    app->callPreUpdate();
    EXPECT_FALSE(actor->isDirty());

    const EntityHandle<Actor> handle(actor);
    game->setLevel(level);
    // Destroying the game takes the level and the actor with it, even though the application has
    // already let go of the game.
    app->setGame(nullptr);
    game->destroy();
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(GameTest, ALevelEndedElsewhereIsNoLongerTheGamesLevel) {
    BasicGame* game = startGame();
    auto* level = add(new BasicLevel(game), game);
    game->setLevel(level);
    // The level ends without the game being told, so getLevel() must notice that it has gone, and
    // drawing must then do nothing.
    level->destroy();
    EXPECT_EQ(game->getLevel(), nullptr);
    app->renderScene(nullptr);
    EXPECT_TRUE(context->calls.empty());
}

// The sky first, turned by the camera alone and hiding nothing; then the level's children
// under the camera's view.
TEST_F(GameTest, ALevelIsDrawnThroughItsCamera) {
    BasicGame* game = startGame();
    auto* level = add(new BasicLevel(game), game);
    game->setLevel(level);
    // The level comes with a camera of its own, so the test sets none.
    Camera* camera = level->getCamera().get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getParent(), nullptr); // not one of the level's children
    Actor* child = add(new Actor, level);
    child->editTransform().setTranslation(Vector3f(1, 0, 0));
    auto* pivot = add(new Quor::Entities::DefaultActorParent);
    pivot->editTransform().setRotation(TQuaternion::fromAxisAngle(90, Quor::THE_Z_AXIS));
    add(camera, pivot);
    // The pivot's quarter turn takes (0, -10, 2) to (10, 0, 2), the camera placement expected
    // below. The view therefore uses the camera's world placement and not its local one.
    camera->editTransform().setTranslation(Vector3f(0, -10, 2));

    app->renderScene(nullptr); // no sky: the depth mode is left alone
    EXPECT_EQ(context->calls, (Log{"pushInverse VIEW t(10,0,2) r(0.707107,0,0,0.707107)",
                                   "push VIEW t(0,0,0) r(1,0,0,0)", "push VIEW t(1,0,0) r(1,0,0,0)",
                                   "pop VIEW t(1,0,0) r(1,0,0,0)", "pop VIEW t(0,0,0) r(1,0,0,0)",
                                   "pop VIEW t(10,0,2) r(0.707107,0,0,0.707107)"}));

    // The sky turns with the camera alone and is drawn without the depth buffer.
    Quor::Std::Ref<Sky> sky(new Sky);
    level->setSkyModel(sky.get());
    EXPECT_EQ(sky->getRefCount(), 2u);
    context->clearCalls();
    engineLog().clear();
    app->renderScene(nullptr);
    ASSERT_GE(context->calls.size(), 5u);
    // The sky's view has the camera's rotation but a zero translation, so moving the camera brings
    // it no nearer. Its pushes are all closed, and the depth mode set again, before the level's
    // own view is pushed.
    EXPECT_EQ(Log(context->calls.begin(), context->calls.begin() + 5),
              (Log{"applyDepthMode(NONE)", "pushInverse VIEW t(0,0,0) r(0.707107,0,0,0.707107)",
                   "push VIEW t(0,0,0) r(1,0,0,0)", "pop VIEW t(0,0,0) r(1,0,0,0)",
                   "pop VIEW t(0,0,0) r(0.707107,0,0,0.707107)"}));
    EXPECT_EQ(context->calls[5], "applyDepthMode(WRITE_ONLY)");
    EXPECT_EQ(context->calls[6], "pushInverse VIEW t(10,0,2) r(0.707107,0,0,0.707107)");
    EXPECT_EQ(engineLog(), (Log{"draw sky"}));
    // Null takes the sky away and gives up the level's reference.
    level->setSkyModel(nullptr);
    EXPECT_EQ(sky->getRefCount(), 1u);

    // A camera that has gone leaves nothing to draw through; so does a game without a level.
    const EntityHandle<Camera> old = level->getCamera();
    // The true makes the level end its old camera, so the earlier handle finds nothing.
    level->setCamera(EntityHandle<Camera>(), true);
    EXPECT_EQ(old.get(), nullptr);
    context->clearCalls();
    app->renderScene(nullptr);
    game->end();
    app->renderScene(nullptr);
    EXPECT_TRUE(context->calls.empty());
}

// Disabling an entity keeps the update passes from it, but drawing goes through the current game
// and its level instead. One push of the camera's view is enough to show that the level was drawn.
TEST_F(GameTest, ADisabledGamesLevelIsStillDrawn) {
    BasicGame* game = startGame();
    auto* level = add(new BasicLevel(game), game);
    game->setLevel(level);
    game->setEnabled(false);
    app->renderScene(nullptr);
    EXPECT_EQ(context->count("pushInverse VIEW"), 1);
}
