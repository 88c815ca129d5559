// The frame of a running match as a player meets it: the game's Meadow level (its trees and
// rocks, the shadows, the sky and the terrain) with two players, the rules' in-game interface
// (score heading, each player's points, the power meter) and the horseshoe in the thrower's
// hand, drawn by the engine through the application window on an 800 x 600 window (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise, software GL), side by side in one run
// with the plain OpenGL replay of the same frame's draws (bench/GLReplay.h).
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
//     build/release/bench/bench_MatchFrame [frames, default 300] [throws, default 24]
// The run folder is QUOR_GAME_DIR, else the build's "game" folder beside "bench".
#include "bench/BenchSupport.h"
#include "bench/GLReplay.h"

#include "bench/MeadowMatch.h"
#include "gamekit/interface/PowerMeter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Bench::MATCH_FRAME_MS;
using Bench::MATCH_HEIGHT;
using Bench::MATCH_WIDTH;

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int throws = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
    const fs::path game = fs::absolute(Bench::runFolder(argv[0]));

    try {
        QuorTest::TempDir folder;
        Bench::MeadowMatch match(game);
        const long afterStart = peakResidentKilobytes();

        // A window's swap waits for its picture; the offscreen driver's doesn't, and the
        // software driver would queue dozens of unfinished frames, half a gigabyte of them.
        match.afterFrame = [] { glFinish(); };
        long lowest = 0, highest = 0;
        int framesPlayed = 0;
        for (int t = 0; t < throws; ++t) {
            if (!match.toTheHand() || !match.throwIt())
                throw std::runtime_error("the match stood still at throw " + std::to_string(t + 1));
            const long now = Bench::residentKilobytes();
            if (t == 3) // after the first round: warmed up
                lowest = highest = now;
            if (t > 3) {
                lowest = std::min(lowest, now);
                highest = std::max(highest, now);
            }
        }
        match.afterFrame = nullptr;
        framesPlayed = int(match.clock.now / MATCH_FRAME_MS);
        const long matchPeak = peakResidentKilobytes();
        if (!match.toTheHand())
            throw std::runtime_error("no horseshoe came to the hand");
        Vantor::Entities::Rules* rules = match.rules();
        QuorGK::Interface::PowerMeter* meter = rules ? rules->getPowerMeter() : nullptr;

        std::printf("Meadow match, two players, %dx%d, %s\n", MATCH_WIDTH, MATCH_HEIGHT,
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("scripted match: %d throws in %d frames of %u ms; the power meter %s\n", throws,
                    framesPlayed, MATCH_FRAME_MS,
                    meter && meter->isVisible() ? "shown" : "not shown");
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
