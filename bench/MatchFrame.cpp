// The frame of a running match as a player meets it: the game's Meadow level (its trees and
// rocks, the shadows, the sky and the terrain) with two players, the rules' in-game interface
// (score heading, each player's points, the power meter) and the horseshoe in the thrower's
// hand, drawn by the engine through the application window on an 800 x 600 window of an X
// server (software GL), side by side in one run with the plain OpenGL replay of
// the same frame's draws (bench/GLReplay.h).
//
// First a scripted match is played on the level, frame by frame on a stepping clock: the
// pick-up click, a steady swing of the mouse up the screen for each throw (the "Real Mouse"
// style), the score checks clicked away; the resident set is read as it goes and its peak
// reported. Then, with the next horseshoe in the hand, one engine frame is recorded and the
// engine's frames and the replay's alternate: median and 99th percentile of the whole frame
// (to glFinish) and of the submission (until the last call returns), and the ratios.
//
// Build and run (Release, from the repository root):
//     cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
//     cmake --build build/release -j16 --target bench_MatchFrame gamedata &&
//     xvfb-run -a -s "-screen 0 800x600x24"
//         build/release/bench/bench_MatchFrame [frames, default 300] [throws, default 24]
// The run folder is QUOR_GAME_DIR, else the build's "game" folder beside "bench".
#include "bench/BenchSupport.h"
#include "bench/GLReplay.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/entities/EntityHandle.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/Input.h"
#include "game/config/SettingsManager.h"
#include "game/entities/DescribingRulesState.h"
#include "game/entities/Level.h"
#include "game/entities/Rules.h"
#include "game/entities/ScoreCheckState.h"
#include "game/entities/State.h"
#include "game/entities/ThrowingState.h"
#include "game/entities/WatchingHorseshoesState.h"
#include "gamekit/interface/PowerMeter.h"
#include "tests/support/FramePicture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Vantor::Entities::Rules;

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr uint32_t FRAME_MS = 20;

// Every frame is exactly one step long; sleeps pass at once.
class SteppingClock : public Quor::Platform::Host::Clock {
public:
    SteppingClock() { Quor::Platform::Host::installClock(this); }
    ~SteppingClock() override { Quor::Platform::Host::installClock(nullptr); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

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
    int32_t x = WIDTH / 2, y = HEIGHT / 2;
};

// The resident set now, in KiB.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The game on its level, in a fresh run folder whose "Levels" links the real one's.
class Match {
public:
    explicit Match(const fs::path& game) {
        fs::create_directory("Levels");
        for (const auto& entry : fs::directory_iterator(game / "Levels"))
            fs::create_symlink(fs::absolute(entry.path()),
                               fs::path("Levels") / entry.path().filename());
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
    ~Match() {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
    }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    void startLevel() {
        if (!game_->startLevel("Levels/Meadow.xml", 0))
            throw std::runtime_error("Meadow did not start");
    }

    // One engine frame: the window's desktop drawn and its buffers swapped.
    void frame() {
        clock.now += FRAME_MS;
        engine->update();
        engine->render();
        engine->postRender();
    }
    QuorTest::Picture grab() const { return QuorTest::grabFrame(WIDTH, HEIGHT); }

    void click() {
        hand.pressed = true;
        frame();
        hand.pressed = false;
        frame();
    }

    Rules* rules() const { return game_->getRules(); }
    Vantor::Entities::State* state() const {
        Rules* r = rules();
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
        hand.y = HEIGHT / 2;
        Vantor::Entities::State* s = state();
        const bool clicks = dynamic_cast<Vantor::Entities::DescribingRulesState*>(s) ||
                            dynamic_cast<Vantor::Entities::ScoreCheckState*>(s) ||
                            dynamic_cast<Vantor::Entities::WatchingHorseshoesState*>(s) || !s;
        if (clicks && since % 10 == 9)
            click();
        else
            frame();
    }

    SteppingClock clock;
    ScriptedHand hand;
    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Base::BasicApplication* app = nullptr;

private:
    QuorTest::TestGame* game_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // A window of the X server, as the game plays: its swap waits for the picture. The
    // offscreen driver's doesn't, and the software driver then queues dozens of unfinished
    // frames, half a gigabyte of them.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int throws = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
    const fs::path game = fs::absolute(Bench::runFolder(argv[0]));

    try {
        QuorTest::TempDir folder;
        Match match(game);
        const long afterStart = peakResidentKilobytes();

        long lowest = 0, highest = 0;
        int framesPlayed = 0;
        for (int t = 0; t < throws; ++t) {
            if (!match.toTheHand() || !match.throwIt())
                throw std::runtime_error("the match stood still at throw " + std::to_string(t + 1));
            const long now = residentKilobytes();
            if (t == 3) // after the first round: warmed up
                lowest = highest = now;
            if (t > 3) {
                lowest = std::min(lowest, now);
                highest = std::max(highest, now);
            }
        }
        framesPlayed = int(match.clock.now / FRAME_MS);
        const long matchPeak = peakResidentKilobytes();
        if (!match.toTheHand())
            throw std::runtime_error("no horseshoe came to the hand");
        Rules* rules = match.rules();
        QuorGK::Interface::PowerMeter* meter = rules ? rules->getPowerMeter() : nullptr;

        std::printf("Meadow match, two players, %dx%d, %s\n", WIDTH, HEIGHT,
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("scripted match: %d throws in %d frames of %u ms; the power meter %s\n", throws,
                    framesPlayed, FRAME_MS, meter && meter->isVisible() ? "shown" : "not shown");
        std::printf("resident set: %ld KiB after start-up, peak %ld KiB over the match\n",
                    afterStart, matchPeak);
        if (throws > 4)
            std::printf("  after the first round's four throws: between %ld and %ld KiB\n", lowest,
                        highest);
        std::printf("the frame with the horseshoe in the hand, %d frames each, alternating\n",
                    frames);
        compare(match, frames, "the whole frame:");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MatchFrame: %s\n", error.what());
        return 1;
    } catch (const char* error) {
        std::fprintf(stderr, "MatchFrame: %s\n", error);
        return 1;
    }
    return 0;
}
