// A level of play started from "Meadow" on a real (software) OpenGL window of 800 x 600:
// the rules' description in front, the score texts and the power meter over the scene at
// their places, the prompt once the description has gone, and nothing of it left when the
// rules end. The frames are saved as <build>/tests/levels/InGame.png and, once the camera
// has turned to the next horseshoe, InGamePrompt.png.
#include "engine/entities/LookAt.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/Control.h"
#include "engine/interface/Desktop.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/hud/HorseshoesThrownText.h"
#include "game/hud/NumberHorseshoesThrownText.h"
#include "game/hud/PlayerScoreText.h"
#include "game/hud/ScoreText.h"
#include "game/hud/TimeRemainingText.h"
#include "gamekit/interface/InfoDialog.h"
#include "gamekit/interface/PowerMeter.h"

#include "tests/game/entities/level/WindowedLevel.h"
#include "tests/support/FramePicture.h"
#include "tests/support/TestGame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Quor::Vector2i;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Rules;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

class InGameDrawn : public QuorTest::WindowedLevelTest {
protected:
    // A game of two players on the level file under the game type; its rules.
    Rules& start(uint32_t typeIndex, bool demo = false) {
        auto* made = new QuorTest::TestGame(app, 2, false);
        made->setDemo(demo);
        app->addChild(EntityHandle<Quor::Entities::Entity>(made));
        app->setGame(made);
        made->start();
        EXPECT_TRUE(made->startLevel("Levels/Meadow.xml", typeIndex));
        playing = made;
        return *made->getRules();
    }
    // One engine frame of the milliseconds.
    void frame(uint32_t ms = 20) {
        clock.now += ms;
        engine->update();
        engine->render();
        engine->postRender();
    }
    // The whole desktop as the window's frame shows it, read before any swap.
    QuorTest::Picture draw() {
        glViewport(0, 0, WIDTH, HEIGHT);
        engine->getRenderContext()->clear();
        app->getAppWindow()->getDesktop()->render();
        return QuorTest::grabFrame(WIDTH, HEIGHT);
    }
    void save(const QuorTest::Picture& picture, const std::string& name) const {
        QuorTest::keepPicture(picture, previous / "levels", name);
    }
    Quor::Interface::Control* control(int32_t id) const {
        return app->getAppWindow()->findControl(id);
    }
    // The in-game controls, the power meter last.
    std::vector<Quor::Interface::Control*> interfaceOf(const Rules& rules) const {
        std::vector<Quor::Interface::Control*> out;
        for (int32_t id : rules.getInterfaceIds())
            out.push_back(control(id));
        out.push_back(control(rules.getPowerMeterId()));
        return out;
    }
    // The dialogs in front of the application window.
    std::vector<QuorGK::Interface::InfoDialog*> dialogs() const {
        std::vector<QuorGK::Interface::InfoDialog*> out;
        for (Quor::Interface::Window* window : app->getAppWindow()->getChildWindows())
            if (auto* dialog = dynamic_cast<QuorGK::Interface::InfoDialog*>(window))
                out.push_back(dialog);
        return out;
    }
    // Pixels in the box that differ between the two pictures, and how many of those lie
    // near the colour.
    static void compare(const QuorTest::Picture& with, const QuorTest::Picture& without,
                        const Quor::BoundingBox2i& box, const int colour[3], int& changed,
                        int& coloured) {
        changed = coloured = 0;
        for (int y = std::max(box.min.y(), 0); y < std::min(box.max.y(), HEIGHT); ++y)
            for (int x = std::max(box.min.x(), 0); x < std::min(box.max.x(), WIDTH); ++x) {
                const uint8_t* a = with.at(x, y);
                const uint8_t* b = without.at(x, y);
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                    continue;
                ++changed;
                coloured += std::abs(a[0] - colour[0]) < 40 && std::abs(a[1] - colour[1]) < 40 &&
                            std::abs(a[2] - colour[2]) < 40;
            }
    }

    Vantor::Entities::Game* playing = nullptr;
};

} // namespace

TEST_F(InGameDrawn, TheDescriptionIsInFrontAndTheTextsAndMeterStandAtTheirPlaces) {
    Rules& rules = start(0);
    Vantor::Entities::Level* level = rules.getLevelHandle().get();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Entities::DescribingRulesState*>(level->getState()), nullptr);
    const std::vector<QuorGK::Interface::InfoDialog*> shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getTitle(), "Meadow Level ");
    EXPECT_EQ(
        shown[0]->getLines(),
        std::vector<std::string>{"OFFICIAL HORSESHOES: The first player to score 13 points wins."});

    // Two players in a window 600 high: the heading, each player's line, the meter above.
    const std::vector<Quor::Interface::Control*> controls = interfaceOf(rules);
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_NE(dynamic_cast<Vantor::Interface::ScoreText*>(controls[0]), nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Interface::PlayerScoreText*>(controls[1]), nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Interface::PlayerScoreText*>(controls[2]), nullptr);
    EXPECT_NE(dynamic_cast<QuorGK::Interface::PowerMeter*>(controls[3]), nullptr);
    const Vector2i places[] = {{0, 480}, {0, 520}, {0, 560}, {10, 190}};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(controls[i], nullptr) << i;
        EXPECT_EQ(controls[i]->getBounds().min, places[i]) << i;
    }
}

TEST_F(InGameDrawn, TheTextsAndThePowerMeterShowOverTheScene) {
    Rules& rules = start(0);
    for (int i = 0; i < 3; ++i)
        frame();
    const std::vector<Quor::Interface::Control*> controls = interfaceOf(rules);
    for (Quor::Interface::Control* c : controls)
        ASSERT_NE(c, nullptr);
    for (Quor::Interface::Control* c : controls)
        c->hide();
    const QuorTest::Picture scene = draw();
    for (Quor::Interface::Control* c : controls)
        c->show();
    const QuorTest::Picture picture = draw();
    save(picture, "InGame.png");

    // Each text in its colour where it stands; the meter's dark box where it stands.
    // The meter's reference line is pure green.
    const int green[3] = {178, 229, 0}, red[3] = {247, 25, 0}, blue[3] = {0, 25, 247},
              line[3] = {0, 255, 0};
    const int* colours[4] = {green, red, blue, line};
    for (size_t i = 0; i < 4; ++i) {
        int changed = 0, coloured = 0;
        compare(picture, scene, controls[i]->getBounds(), colours[i], changed, coloured);
        EXPECT_GT(changed, 40) << "control " << i << " shows";
        EXPECT_GT(coloured, 10) << "control " << i << " in its colour";
    }
    // Nothing changed away from them (a text's last glyph and its rim may stand a few
    // pixels past its bounds).
    int outside = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t* a = picture.at(x, y);
            const uint8_t* b = scene.at(x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                continue;
            bool near = false;
            for (Quor::Interface::Control* c : controls) {
                const Quor::BoundingBox2i& box = c->getBounds();
                near = near || (x >= box.min.x() - 4 && x < box.max.x() + 4 &&
                                y >= box.min.y() - 4 && y < box.max.y() + 4);
            }
            outside += !near;
        }
    EXPECT_EQ(outside, 0);
    // And the scene is there behind them: the sky and the terrain are not black.
    int lit = 0;
    for (int y = 0; y < HEIGHT; y += 10)
        for (int x = 100; x < WIDTH; x += 10)
            lit += scene.at(x, y)[0] + scene.at(x, y)[1] + scene.at(x, y)[2] > 60;
    EXPECT_GT(lit, 3000);
}

TEST_F(InGameDrawn, AfterTheDescriptionThePromptShowsForPlayersWhoWantHints) {
    Rules& rules = start(0);
    Vantor::Entities::Level* level = rules.getLevelHandle().get();
    auto* describing = dynamic_cast<Vantor::Entities::DescribingRulesState*>(level->getState());
    ASSERT_NE(describing, nullptr);
    int frames = 0;
    for (; frames < 80 && !rules.isRulesDescribed(); ++frames)
        frame(100);
    ASSERT_TRUE(rules.isRulesDescribed());
    // Five seconds of frames of 100 ms (the sum of the tenths may fall just short).
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 51);
    auto* watching = dynamic_cast<Vantor::Entities::WatchingHorseshoesState*>(level->getState());
    ASSERT_NE(watching, nullptr);
    // The description has gone; the prompt is up, and the camera looks at the next shoe.
    const std::vector<QuorGK::Interface::InfoDialog*> shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], watching->getPromptDialog());
    EXPECT_EQ(shown[0]->getLines(),
              std::vector<std::string>{Vantor::Entities::WatchingHorseshoesState::PICK_UP_PROMPT});
    EXPECT_EQ(shown[0]->getTitle(), "");
    EXPECT_FLOAT_EQ(shown[0]->getBackgroundColour()[0], 0.6f);
    EXPECT_FLOAT_EQ(shown[0]->getBackgroundColour()[2], 0.77f);
    EXPECT_TRUE(shown[0]->isCentredHorizontally());
    EXPECT_FALSE(shown[0]->isCentredVertically());
    auto* look = dynamic_cast<Quor::Entities::ActorLookAt*>(
        rules.getCameraController().getInfluence(watching->getInfluenceId()));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getTargetHandle(), rules.getHorseshoes()[0]);
    for (int i = 0; i < 10; ++i)
        frame(100);
    save(draw(), "InGamePrompt.png");

    // Leaving the state takes the prompt and the look away.
    level->setState(nullptr);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(InGameDrawn, LightningAddsTheTimeAndTheHorseshoesThrown) {
    Rules& rules = start(2);
    std::vector<Quor::Interface::Control*> controls = interfaceOf(rules);
    ASSERT_EQ(controls.size(), 8u);
    const Vector2i places[] = {{0, 480},   {0, 520},   {0, 560},   {230, 10},
                               {540, 480}, {540, 520}, {540, 560}, {10, 190}};
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_NE(controls[i], nullptr) << i;
        EXPECT_EQ(controls[i]->getBounds().min, places[i]) << i;
    }
    EXPECT_NE(dynamic_cast<Vantor::Interface::TimeRemainingText*>(controls[3]), nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Interface::NumberHorseshoesThrownText*>(controls[4]), nullptr);
    EXPECT_NE(dynamic_cast<Vantor::Interface::HorseshoesThrownText*>(controls[6]), nullptr);

    // The rules' end takes every control with it.
    const int before = app->getAppWindow()->getControlCount();
    rules.destroy();
    EXPECT_EQ(app->getAppWindow()->getControlCount(), before - 8);
}

TEST_F(InGameDrawn, ADemonstrationGameHasNoInterfaceAndOnlyWatches) {
    Rules& rules = start(1, true);
    Vantor::Entities::Level* level = rules.getLevelHandle().get();
    EXPECT_NE(dynamic_cast<Vantor::Entities::WatchingHorseshoesState*>(level->getState()), nullptr);
    EXPECT_TRUE(rules.getInterfaceIds().empty());
    EXPECT_EQ(rules.getPowerMeterId(), 0);
    EXPECT_TRUE(dialogs().empty()) << "no description, no prompt";
}
