// A match played frame by frame on a real (software) OpenGL window of 800 x 600 with the
// application window, its menus and dialogs: the mouse, the buttons and the keys come from a
// scripted host, the frame clock from a scripted clock, and every sound cue is recorded. The
// window draws nothing unless a test asks for a picture.
//
// The helpers play as a person would: a click picks up the next horseshoe, moving the mouse
// up the screen throws it (the "Real Mouse" style), a click ends the score check.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/platform/host/Events.h"
#include "engine/platform/host/Video.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "game/entities/Game.h"
#include "game/entities/level/Level.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/State.h"
#include "game/entities/states/ThrowingState.h"
#include "game/interface/InGameWindows.h"

#include "tests/game/entities/level/WindowedLevel.h"
#include "tests/support/FakeHost.h"
#include "tests/support/RecordingSoundSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace QuorTest {

class MatchFixture : public WindowedLevelTest {
protected:
    static constexpr uint32_t FRAME_MS = 20;

    void SetUp() override {
        // Only the input is scripted: the window and its GL context are SDL's.
        host = std::make_unique<FakeHost>();
        Quor::Platform::Host::installVideo(nullptr);
        Quor::Platform::Host::installEvents(nullptr);
        WindowedLevelTest::SetUp();
        // The menu and the hall of fame a match opens, as the game's application installs them.
        Vantor::Interface::installInGameWindows();
        // A window that is not active draws nothing at the end of a frame.
        engine->getWindow()->setActive(false);
        Vantor::Config::SettingsManager& settings = Vantor::Config::SettingsManager::getInstance();
        cues = std::make_unique<RecordingSoundSet>(
            *settings.getSoundSet(),
            std::initializer_list<const char*>{
                "Whoosh", "HitGround", "HitStake", "NoScore", "OnePoint", "TwoPoints", "FourDead",
                "OneRingerEachNoScore", "OneRingerEachOnePoint", "ThreeRingersThreePoints",
                "OneRingerFourPoints", "OneRingerThreePoints", "TwoRingersSixPoints",
                "Unbelieveable", "TripleYay", "DoubleYay", "Yay", "Eh", "WahWah"});
    }
    void TearDown() override {
        cues.reset();
        WindowedLevelTest::TearDown();
        host.reset();
    }
    bool makesTestGame() const override { return false; }

    // The game made the application's game and started; its first level of play is left
    // to the game when levels is true, else started here from the file and type.
    template <class G>
    G& play(G* made, const std::string& file = "Levels/Meadow.xml", uint32_t typeIndex = 0,
            bool levels = false) {
        app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(made));
        app->setGame(made);
        const bool started = made->start();
        if (!levels) {
            EXPECT_TRUE(made->startLevel(file, typeIndex));
        } else {
            EXPECT_TRUE(started);
        }
        playing = made;
        return *made;
    }

    // One engine frame of the milliseconds.
    void frame(uint32_t ms = FRAME_MS) {
        clock.now += ms;
        engine->update();
        engine->render();
        engine->postRender();
        host->cursorMoves.clear();
    }
    // Frames until the condition holds, at most the seconds; false when it never did.
    bool frameUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        for (float t = 0.0f; t < seconds; t += FRAME_MS / 1000.0f) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    // A left click: pressed in one frame, released in the next.
    void click() {
        host->buttons[0] = true;
        frame();
        host->buttons[0] = false;
        frame();
    }
    // The key pressed in one frame and released in the next.
    void tap(const Quor::Input::KeyEnumeration& key) {
        host->setKey(Quor::Input::Keyboard_Win32::getVirtualKey(key), true);
        frame();
        host->setKey(Quor::Input::Keyboard_Win32::getVirtualKey(key), false);
        frame();
    }

    Vantor::Entities::Rules* rules() const { return playing ? playing->getRules() : nullptr; }
    Vantor::Entities::Level* level() const {
        Vantor::Entities::Rules* r = rules();
        return r ? r->getLevelHandle().get() : nullptr;
    }
    // The round's state; null between levels of play.
    Vantor::Entities::State* state() const {
        Vantor::Entities::Level* l = level();
        return l ? l->getState() : nullptr;
    }
    template <class S>
    S* stateIs() const {
        return dynamic_cast<S*>(state());
    }
    template <class S>
    bool waitFor(float seconds = 30.0f) {
        return frameUntil([&] { return stateIs<S>() != nullptr; }, seconds);
    }

    // A swing of the mouse up the screen until the horseshoe leaves the hand, pixels a
    // frame; false when it never did.
    bool swing(int32_t pixels) {
        for (int i = 0; i < 600; ++i) {
            if (!stateIs<Vantor::Entities::ThrowingState>())
                return true;
            host->cursorY -= pixels;
            frame();
        }
        return false;
    }

    // Every horseshoe of the round placed at finite numbers.
    bool horseshoesFinite() const {
        Vantor::Entities::Rules* r = rules();
        if (!r)
            return true;
        for (const auto& handle : r->getHorseshoes()) {
            const Vantor::Entities::Horseshoe* h = handle.get();
            if (!h)
                continue;
            const Quor::Transform& t = h->getTransform();
            for (int i = 0; i < 3; ++i)
                if (!std::isfinite(t.getTranslation()[i]) || !std::isfinite(h->getVelocity()[i]) ||
                    !std::isfinite(h->getAngularVelocity()[i]))
                    return false;
            const Quor::TQuaternion& q = t.getRotation();
            if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
                !std::isfinite(q.z))
                return false;
        }
        return true;
    }

    // The game's players as settings profiles in the default slots, for games that take
    // those.
    void addDefaultPlayers(uint32_t count) {
        Vantor::Config::SettingsManager& settings = Vantor::Config::SettingsManager::getInstance();
        for (uint32_t i = 0; i < count; ++i) {
            auto* player = new Vantor::Entities::Player;
            player->setName("Player " + std::to_string(i + 1));
            settings.addPlayer(player);
            settings.setDefaultPlayerID(i, player->getPersistentID());
        }
    }

    Quor::Base::BasicAppWindow& window() const { return *app->getAppWindow(); }

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<RecordingSoundSet> cues;
    Vantor::Entities::Game* playing = nullptr;
};

} // namespace QuorTest
