// The layers include downwards only: the engine includes neither the kit nor the game, the
// kit never the game, and main, at the top, may include them all. A layer's include names
// the layer as its first folder, or reaches it from the file's own folder with "../".
// Commented-out includes don't count.
#include "tests/engine/platform/SourceText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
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

// The file an include names, as a path from the top of the tree: a "./" or "../" include is
// read from the including file's folder; any other names its folders from the top.
fs::path includedPath(const fs::path& file, const std::string& name) {
    if (name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0)
        return (file.parent_path() / name).lexically_normal();
    return fs::path(name).lexically_normal();
}

// "file:line: includes name" for each include of a layer above the file's own.
std::vector<std::string> upwardIncludes(const fs::path& file, const std::string& text) {
    std::vector<std::string> found;
    const int own = layerOf(file);
    std::istringstream lines(codeOf(text));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0)
            continue;
        const size_t open = line.find_first_of("<\"", at + 7);
        if (open == std::string::npos)
            continue;
        const size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
        if (close == std::string::npos)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        if (layerOf(includedPath(file, name)) > own)
            found.push_back(file.string() + ":" + std::to_string(number) + ": includes " + name);
    }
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
