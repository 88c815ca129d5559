// The engine's frame cost on the scene test's Meadow scenery (800 x 600, software GL), side by
// side in one run with a plain OpenGL baseline that draws the same vertex arrays with the same
// textures and nothing else: the replay of one recorded engine frame (bench/GLReplay.h).
//
// Frames alternate between the two. Each is timed twice: until its last call returns (the
// processor's part, the submission) and until glFinish returns (the whole frame). Reported
// for the whole scene and again without its terrain (whose vertices the software driver
// transforms on the calling thread, hiding the engine's share): median and 99th percentile
// of each time, frames per second, the engine's ratio to the baseline, how far the
// baseline's picture is from the engine's (it must draw the same scene), and the peak
// resident set.
//
// Build and run (Release, from the repository root):
//     cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
//     cmake --build build/release -j16 --target bench_FrameBench gamedata &&
//     build/release/bench/bench_FrameBench [frames, default 300] [--draws-only]
// The run folder is QUOR_GAME_DIR, else the build's "game" folder beside "bench".
// --draws-only replays the draws alone, without the flush and the swap: the engine's frame
// then carries the cost of presenting it, which the baseline leaves out.
#include "tests/engine/scene/MeadowScene.h"

#include "bench/BenchSupport.h"
#include "bench/GLReplay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--draws-only") == 0)
            drawsOnly = true;
        else
            frames = std::max(10, std::atoi(argv[i]));
    }
    const std::filesystem::path game = Bench::runFolder(argv[0]);

    try {
        QuorTest::MeadowScene scene(game);
        const long afterStart = peakResidentKilobytes();
        for (int i = 0; i < 6; ++i) // the scene test's frames
            scene.frame();
        const long sceneTestPeak = peakResidentKilobytes();

        std::printf("Meadow scene, %dx%d, %s, %d frames each, alternating\n",
                    QuorTest::MeadowScene::WIDTH, QuorTest::MeadowScene::HEIGHT,
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frames);
        compare(scene, frames, "the whole scene:");
        // The terrain's vertices are most of what the software driver does on the calling
        // thread; without it the engine's own share of the submission shows.
        scene.getField().setTerrainDrawn(false);
        compare(scene, frames, "the scene without its terrain:");
        scene.getField().setTerrainDrawn(true);

        std::printf("peak resident set: %ld KiB after start-up, %ld KiB after the scene test's "
                    "frames, %ld KiB at the end\n",
                    afterStart, sceneTestPeak, peakResidentKilobytes());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FrameBench: %s\n", error.what());
        return 1;
    } catch (const char* error) {
        std::fprintf(stderr, "FrameBench: %s\n", error);
        return 1;
    }
    return 0;
}
