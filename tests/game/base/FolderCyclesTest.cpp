// game/'s folders include one another in one direction: read as edges from the folder of
// the including file to the folder of the included one, the game's includes of the game
// close no circle. The folders are game/'s own (base, config, entities, hud, interface,
// throws) and "game" for the files right in game/; game/entities counts as one with its
// rooms, which make up the games and their round. A circle is named with one include along
// each of its edges.
#include "tests/engine/platform/SourceText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

namespace fs = std::filesystem;

// For each folder, the folders it includes, each with the first include that does.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

// The folder of game/ that a path from the top lies in; empty outside game/.
std::string folderOf(const fs::path& path) {
    auto part = path.begin();
    if (part == path.end() || *part != "game")
        return "";
    const fs::path folder = path.parent_path();
    if (folder == "game")
        return "game";
    return "game/" + std::next(part)->generic_string();
}

// The folders of the game below top, and their includes of one another.
Graph includeGraph(const fs::path& top) {
    Graph graph;
    for (const fs::path& path : programSources(top)) {
        const fs::path file = fs::relative(path, top);
        const std::string from = folderOf(file);
        if (from.empty())
            continue;
        graph[from];
        for (const Include& include : includesOf(readFile(path))) {
            const std::string to = folderOf(includedPath(file, include.name));
            if (!to.empty() && to != from)
                graph[from].emplace(to, file.generic_string() + ":" + std::to_string(include.line) +
                                            " includes " + include.name);
        }
    }
    return graph;
}

// "a -> b -> a (the include from a to b; the include from b to a)" for each circle that a
// walk through the folders closes; none when the includes have a direction.
std::vector<std::string> circles(const Graph& graph) {
    std::vector<std::string> found;
    enum Seen { NOT_YET, ON_THE_WALK, DONE };
    std::map<std::string, Seen> seen;
    std::vector<std::string> walk;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        seen[folder] = ON_THE_WALK;
        walk.push_back(folder);
        const auto edges = graph.find(folder);
        if (edges != graph.end())
            for (const auto& [to, why] : edges->second) {
                if (seen[to] == NOT_YET) {
                    visit(to);
                } else if (seen[to] == ON_THE_WALK) {
                    std::string path, includes;
                    for (auto at = std::find(walk.begin(), walk.end(), to); at != walk.end();
                         ++at) {
                        const std::string& next = at + 1 == walk.end() ? to : *(at + 1);
                        path += *at + " -> ";
                        includes += (includes.empty() ? "" : "; ") + graph.at(*at).at(next);
                    }
                    found.push_back(path + to + " (" + includes + ")");
                }
            }
        walk.pop_back();
        seen[folder] = DONE;
    };
    for (const auto& entry : graph)
        if (seen[entry.first] == NOT_YET)
            visit(entry.first);
    return found;
}

TEST(FolderCycles, TheGamesFoldersIncludeOneAnotherInOneDirection) {
    const fs::path top = programTop();
    ASSERT_FALSE(top.empty());
    const Graph graph = includeGraph(top);
    // Every folder, so that a walk over nothing can't pass.
    ASSERT_EQ(graph.size(), 7u);
    EXPECT_EQ(asLines(circles(graph)), "");
}

TEST(FolderCycles, ACircleIsNamedWithAnIncludeAlongEachOfItsEdges) {
    TempDir tree(TempDir::Aside);
    writeFile(tree.path("game/GameType.h"), "#pragma once\n");
    writeFile(tree.path("game/entities/rules/Rules.cpp"),
              "#include \"game/entities/rules/Rules.h\"\n"
              "#include \"engine/entities/BasicLevel.h\"\n"
              "#include \"game/GameType.h\"\n"
              "#include \"game/hud/PlayerScoreText.h\"\n");
    // Rooms of game/entities including one another are no circle.
    writeFile(tree.path("game/entities/level/Level.cpp"), "#include \"../rules/Rules.h\"\n");
    writeFile(tree.path("game/hud/PlayerScoreText.cpp"),
              "// #include \"game/entities/rules/Rules.h\" in a comment\n"
              "#include \"game/GameType.h\"\n");
    writeFile(tree.path("engine/base/Engine.cpp"), "#include \"game/hud/PlayerScoreText.h\"\n");
    EXPECT_EQ(circles(includeGraph(tree.root())), std::vector<std::string>());

    // A text that reads the rules themselves closes the circle, also from a room and by a
    // path from its own folder.
    writeFile(tree.path("game/hud/ScoreText.cpp"), "  #  include \"../entities/level/Level.h\"\n");
    EXPECT_EQ(circles(includeGraph(tree.root())),
              std::vector<std::string>{
                  "game/entities -> game/hud -> game/entities "
                  "(game/entities/rules/Rules.cpp:4 includes game/hud/PlayerScoreText.h; "
                  "game/hud/ScoreText.cpp:1 includes ../entities/level/Level.h)"});
}

} // namespace
} // namespace QuorTest
