// The layers include downwards only: the engine includes neither the kit nor the game, the
// kit never the game, and main, at the top, may include them all. A layer's include names
// the layer as its first folder, or reaches it from the file's own folder with "../".
// Commented-out includes don't count.
#include "tests/engine/platform/SourceText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

namespace fs = std::filesystem;

// The layers from the bottom up; -1 for a path in none of them.
int layerOf(const fs::path& path) {
    static const char* const layers[] = {"engine", "gamekit", "game", "main"};
    if (path.empty())
        return -1;
    const std::string first = path.begin()->string();
    for (int i = 0; i < int(std::size(layers)); ++i)
        if (first == layers[i])
            return i;
    return -1;
}

// "file:line: includes name" for each include of a layer above the file's own.
std::vector<std::string> upwardIncludes(const fs::path& file, const std::string& text) {
    std::vector<std::string> found;
    const int own = layerOf(file);
    for (const Include& include : includesOf(text))
        if (layerOf(includedPath(file, include.name)) > own)
            found.push_back(file.string() + ":" + std::to_string(include.line) + ": includes " +
                            include.name);
    return found;
}

std::vector<std::string> programUpwardIncludes(const fs::path& top) {
    std::vector<std::string> found;
    for (const fs::path& path : programSources(top))
        for (const std::string& include : upwardIncludes(fs::relative(path, top), readFile(path)))
            found.push_back(include);
    return found;
}

TEST(IncludeDirection, NoLayerIncludesOneAboveIt) {
    const fs::path top = programTop();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(asLines(programUpwardIncludes(top)), "");
}

TEST(IncludeDirection, AnIncludeIsUpwardOnlyWhenItNamesAHigherLayer) {
    struct Case {
        const char* file;
        const char* source;
        bool upward;
    };
    const Case cases[] = {
        {"engine/base/Engine.cpp", "#include \"gamekit/config/SoundSet.h\"", true},
        {"engine/base/Engine.cpp", "#include \"game/base/Application.h\"", true},
        {"engine/base/Engine.cpp", "#  include <game/base/Application.h>", true},
        {"engine/base/Engine.cpp", "#include \"../../game/base/Application.h\"", true},
        {"gamekit/config/SoundSet.cpp", "#include \"game/config/HighScore.h\"", true},
        {"game/base/EngineHooks.cpp", "#include \"main/ApplicationMain.h\"", true},
        {"engine/base/Engine.cpp", "#include \"engine/io/Logger.h\"", false},
        {"gamekit/config/SoundSet.cpp", "#include \"gamekit/config/SoundClip.h\"", false},
        {"game/base/EngineHooks.cpp", "#include \"gamekit/config/SoundSet.h\"", false},
        {"main/main.cpp", "#include \"game/base/EngineHooks.h\"", false},
        {"main/main.cpp", "#include \"engine/std/ErrorText.h\"", false},
        {"engine/base/Engine.cpp", "#include \"Engine.h\"", false},
        {"engine/base/Engine.cpp", "#include \"../io/Logger.h\"", false},
        {"engine/base/Engine.cpp", "#include <vector>", false},
        {"engine/base/Engine.cpp", "// #include \"game/base/Application.h\"", false},
        {"engine/base/Engine.cpp", "/* #include \"game/base/Application.h\" */", false},
        {"engine/base/Engine.cpp", "const char* t = \"#include \\\"game/x.h\\\"\";", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upwardIncludes(c.file, c.source).size(), c.upward ? 1u : 0u)
            << c.file << ": " << c.source;
}

// An include planted against the direction, in any layer, is found where it stands.
TEST(IncludeDirection, APlantedBackIncludeIsFound) {
    TempDir tree(TempDir::Aside);
    writeFile(tree.path("engine/graphics/Texture.cpp"),
              "#include \"engine/graphics/Texture.h\"\n#include \"gamekit/config/SoundSet.h\"\n");
    writeFile(tree.path("gamekit/interface/GraphicsDialog.cpp"),
              "#include \"engine/base/Engine.h\"\n\n#include \"game/config/HighScore.h\"\n");
    writeFile(tree.path("game/base/Application.cpp"), "#include \"gamekit/config/SoundSet.h\"\n");
    writeFile(tree.path("main/main.cpp"), "#include \"game/base/EngineHooks.h\"\n");
    EXPECT_EQ(programUpwardIncludes(tree.root()),
              (std::vector<std::string>{
                  "engine/graphics/Texture.cpp:2: includes gamekit/config/SoundSet.h",
                  "gamekit/interface/GraphicsDialog.cpp:3: includes game/config/HighScore.h"}));
}

} // namespace
} // namespace QuorTest
