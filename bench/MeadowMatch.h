// The game's Meadow level in a running match, for benchmarks: the engine started with its
// standard subsystems on an 800 x 600 window and the application window, in a fresh current
// folder whose "Levels" links the run folder's; a game of two players ("Player 1" and
// "Player 2", the "Real Mouse" style) on the level, its frames on a stepping clock and its
// mouse from a script that plays as a person would: the descriptions, the score checks and
// the pick-up clicked, each horseshoe thrown with a steady swing up the screen.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/entities/EntityHandle.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/Input.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/State.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "tests/support/FramePicture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace Bench {

constexpr int MATCH_WIDTH = 800, MATCH_HEIGHT = 600;
constexpr uint32_t MATCH_FRAME_MS = 20;

// Every frame is exactly one step long; sleeps pass at once.
class MatchClock : public Quor::Platform::Host::Clock {
public:
    MatchClock() { Quor::Platform::Host::installClock(this); }
    ~MatchClock() override { Quor::Platform::Host::installClock(nullptr); }
    MatchClock(const MatchClock&) = delete;
    MatchClock& operator=(const MatchClock&) = delete;

    uint32_t milliseconds() override { return now; }
    void sleep(uint32_t) override {}
    int64_t calendarSeconds() override { return 1000000; }

    uint32_t now = 0;
};

// The player's hand: the left button and the cursor as the script sets them, no keys.
class ScriptedHand : public Quor::Platform::Host::Input {
public:
    ScriptedHand() { Quor::Platform::Host::installInput(this); }
    ~ScriptedHand() override { Quor::Platform::Host::installInput(nullptr); }
    ScriptedHand(const ScriptedHand&) = delete;
    ScriptedHand& operator=(const ScriptedHand&) = delete;

    bool keyboardState(uint8_t state[256]) override {
        std::memset(state, 0, 256);
        return true;
    }
    bool isMouseButtonDown(int button) override { return button == 0 && pressed; }
    bool cursorPosition(int32_t& cx, int32_t& cy) override {
        cx = x;
        cy = y;
        return true;
    }
    bool setCursorPosition(int32_t cx, int32_t cy) override {
        x = cx;
        y = cy;
        return true;
    }
    void showCursor(bool) override {}
    int mouseSpeed() override { return 10; }

    bool pressed = false;
    int32_t x = MATCH_WIDTH / 2, y = MATCH_HEIGHT / 2;
};

// The resident set now, in KiB.
inline long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The game on its level, in a fresh run folder whose "Levels" links the real one's.
class MeadowMatch {
public:
    explicit MeadowMatch(const std::filesystem::path& game) {
        std::filesystem::create_directory("Levels");
        for (const auto& entry : std::filesystem::directory_iterator(game / "Levels"))
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                            std::filesystem::path("Levels") /
                                                entry.path().filename());
        QuorTest::writeFile("Quor.ini", "engine.loglevel = 1\ngraphics.size.x = 800\n"
                                        "graphics.size.y = 600\n");
        Engine::setApplicationMaker([]() -> Quor::Base::Application* {
            return new Quor::Base::BasicApplication("Vantor");
        });
        engine = Engine::createInstance(factory);
        app = dynamic_cast<Quor::Base::BasicApplication*>(engine->getApplication());
        if (!app || !app->getAppWindow())
            throw std::runtime_error("no application window");
        Vantor::Config::SettingsManager::getInstance();
        game_ = new QuorTest::TestGame(app, 2, false);
        app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(game_));
        app->setGame(game_);
        game_->start();
        startLevel();
    }
    ~MeadowMatch() {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
    }
    MeadowMatch(const MeadowMatch&) = delete;
    MeadowMatch& operator=(const MeadowMatch&) = delete;

    void startLevel() {
        if (!game_->startLevel("Levels/Meadow.xml", 0))
            throw std::runtime_error("Meadow did not start");
    }

    // One engine frame: the window's desktop drawn and its buffers swapped.
    void frame() {
        clock.now += MATCH_FRAME_MS;
        if (beforeFrame)
            beforeFrame();
        engine->update();
        engine->render();
        engine->postRender();
        if (afterFrame)
            afterFrame();
    }
    QuorTest::Picture grab() const { return QuorTest::grabFrame(MATCH_WIDTH, MATCH_HEIGHT); }

    void click() {
        hand.pressed = true;
        frame();
        hand.pressed = false;
        frame();
    }

    Vantor::Entities::Rules* rules() const { return game_->getRules(); }
    Vantor::Entities::State* state() const {
        Vantor::Entities::Rules* r = rules();
        Vantor::Entities::Level* l = r ? r->getLevelHandle().get() : nullptr;
        return l ? l->getState() : nullptr;
    }
    template <class S>
    S* stateIs() const {
        return dynamic_cast<S*>(state());
    }

    // Plays until the horseshoe is in the thrower's hand; false when it never came.
    bool toTheHand() {
        for (int i = 0; i < 3000; ++i) {
            if (stateIs<Vantor::Entities::ThrowingState>())
                return true;
            step(i);
        }
        return false;
    }

    // Throws the horseshoe in the hand with a steady swing up the screen.
    bool throwIt() {
        for (int i = 0; i < 600; ++i) {
            if (!stateIs<Vantor::Entities::ThrowingState>())
                return true;
            hand.y -= 30;
            frame();
        }
        return false;
    }

    // One frame of the script on the way to the next throw: the descriptions, the score
    // checks and the pick-up are clicked; a match that ended starts again.
    void step(int since) {
        if (!rules()) {
            startLevel();
            frame();
            return;
        }
        hand.y = MATCH_HEIGHT / 2;
        Vantor::Entities::State* s = state();
        const bool clicks = dynamic_cast<Vantor::Entities::DescribingRulesState*>(s) ||
                            dynamic_cast<Vantor::Entities::ScoreCheckState*>(s) ||
                            dynamic_cast<Vantor::Entities::WatchingHorseshoesState*>(s) || !s;
        if (clicks && since % 10 == 9)
            click();
        else
            frame();
    }

    // Called around each frame's engine passes, when set.
    std::function<void()> beforeFrame, afterFrame;
    MatchClock clock;
    ScriptedHand hand;
    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Base::BasicApplication* app = nullptr;

private:
    QuorTest::TestGame* game_ = nullptr;
};

} // namespace Bench
