// Arbitrary bytes as a level file, started as a level of play starts one: the engine runs
// on SDL's offscreen driver in a folder of its own whose "Levels" links the run folder's
// data, so the file can name the real maps and models. A start either fails with a thrown
// text or gives a level with its terrain; either way nothing the reader made outlives it.
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/io/Logger.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"

#include "tests/support/TestGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using Quor::Entities::EntityHandle;

// The GL driver and SDL keep allocations of their own for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdbus\n"
           "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libfontconfig\n";
}

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "level file fuzz: %s\n", what);
        std::abort();
    }
}

class FuzzApplication : public Quor::Base::BasicApplication {
public:
    FuzzApplication() : BasicApplication("Vantor") {}
    static Quor::Base::Application* make() { return new FuzzApplication; }
};

struct Setup {
    // The folder goes when the fuzzing ends; the run folder it links to stays.
    static void removeFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(folder, ec);
    }

    Setup() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        const fs::path data = runFolder() / "Levels";
        std::string pattern = (fs::temp_directory_path() / "quor-fuzz-level-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        folder = pattern;
        std::atexit(&removeFolder);
        fs::current_path(folder);
        fs::create_directory("Levels");
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().extension() != ".xml")
                fs::create_symlink(entry.path(), fs::path("Levels") / entry.path().filename());
        std::ofstream("Quor.ini") << "engine.loglevel = 0\ngraphics.size.x = 64\n"
                                     "graphics.size.y = 64\n";
        Engine::setApplicationMaker(&FuzzApplication::make);
        engine = Engine::createInstance(factory);
        theLogger.setLevel(0);
        app = engine->getApplication();
        game = new QuorTest::TestGame(app);
        dynamic_cast<Quor::Base::BasicApplication*>(app)->addChild(
            EntityHandle<Quor::Entities::Entity>(game));
    }

    static fs::path runFolder() {
        if (const char* dir = std::getenv("QUOR_GAME_DIR"); dir && *dir)
            return dir;
        return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
    }

    DefaultEngineSubsystemFactory factory;
    static inline fs::path folder;
    Engine* engine = nullptr;
    Quor::Base::Application* app = nullptr;
    Vantor::Entities::Game* game = nullptr;
};

Setup* setup = nullptr;

} // namespace

// The engine starts before the first input, so that its start-up is no input's coverage.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setup = new Setup;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file("Levels/Fuzz.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto* rules = QuorTest::newRules(setup->game);
    const uint32_t entities = setup->app->getEntityCount();
    try {
        EntityHandle<Vantor::Entities::Level> level =
            Vantor::Entities::createLevel(rules, "Levels/Fuzz.xml");
        check(level.get() && level.get()->getHeightField(), "a level without its terrain");
        level.get()->placeOnTerrain();
        level.destroy();
    } catch (const char*) {
        // The file's errors are the program's own texts; anything else is a fault.
    }
    // The level's camera went to the rules, which end with it.
    rules->getCamera().destroy();
    check(setup->app->getEntityCount() <= entities, "the start left entities behind");
    rules->destroy();
    return 0;
}
