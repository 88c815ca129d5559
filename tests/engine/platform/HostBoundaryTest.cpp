// The host layer is the one door to the machine: no source of the engine outside
// engine/platform/host/, of the kit, the game or main names SDL or Xlib, the C and POSIX file
// calls or a clock; and above the engine no source names the engine's platform layer at all,
// it goes through the engine's services. Comments and string literals don't count; a member
// that happens to share a call's name (Construct::unlink) doesn't either, since the calls are
// matched with their namespace or header.
#include "tests/engine/platform/SourceText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

namespace fs = std::filesystem;

// What may only appear in the host layer, each with what it is. A source holding none of a
// rule's words can't match its pattern; the words keep the patterns off most files.
struct Rule {
    const char* what;
    std::vector<std::string> words;
    std::regex pattern;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {"SDL", {"SDL"}, std::regex(R"(\bSDL_\w+|#\s*include\s*[<"]SDL)")},
        {"Xlib", {"X11"}, std::regex(R"(#\s*include\s*[<"]X11/)")},
        {"a C file call",
         {"fopen", "freopen", "fdopen", "fclose", "fread", "fwrite", "fputs", "fgets", "fprintf",
          "fflush", "tmpfile", "rename"},
         std::regex(R"(([^\w.>:]|\bstd::|[^\w]::)(fopen|freopen|fdopen|fclose|fread|fwrite|)"
                    R"(fputs|fgets|fprintf|fflush|tmpfile|rename)\s*\()")},
        {"a POSIX file call",
         {"opendir", "readdir", "closedir", "mkstemp", "mkdtemp", "realpath", "::open", "::close",
          "::read", "::write", "::stat", "::lstat", "::fstat", "::unlink", "::mkdir", "::rmdir",
          "::chmod", "::access"},
         std::regex(R"([^\w.>:](::)?(opendir|readdir|closedir|mkstemp|mkdtemp|)"
                    R"(realpath)\s*\(|[^\w]::(open|close|read|write|stat|lstat|fstat|)"
                    R"(unlink|mkdir|rmdir|chmod|access)\s*\()")},
        {"a standard file stream or file system call",
         {"fstream", "std::filesystem"},
         std::regex(R"(std::(i|o)?fstream|std::filesystem)")},
        {"a file, folder or clock header",
         {"<fstream>", "<filesystem>", "<unistd.h>", "<fcntl.h>", "<dirent.h>", "<sys/stat.h>",
          "<sys/time.h>", "<ctime>", "<time.h>", "<chrono>", "<thread>"},
         std::regex(R"(#\s*include\s*<(fstream|filesystem|unistd\.h|fcntl\.h|dirent\.h|)"
                    R"(sys/stat\.h|sys/time\.h|ctime|time\.h|chrono|thread)>)")},
        {"a clock or sleep call",
         {"clock_gettime", "gettimeofday", "usleep", "nanosleep", "sleep_for", "sleep_until",
          "std::chrono", "time", "clock"},
         std::regex(R"(\b(clock_gettime|gettimeofday|usleep|nanosleep|sleep_for|sleep_until)\b|)"
                    R"(std::chrono|(\bstd::|::)(time|clock)\s*\()")},
    };
    return all;
}

// What only the engine may name: its platform layer (the host, the Windows-named windows).
const Rule& platformRule() {
    static const Rule rule = {
        "the engine's platform layer",
        {"engine/platform/", "Platform::"},
        std::regex(R"(#\s*include\s*"engine/platform/|\bPlatform::(Host|Win32)::)")};
    return rule;
}

enum class Layer { ENGINE, ABOVE_ENGINE };

// "file:line: what" for every line of a source that breaks a rule, in line order.
std::vector<std::string> breaches(const fs::path& file, const std::string& text,
                                  Layer layer = Layer::ENGINE) {
    // A line break in front, so that a call at the very start has a character before it.
    const std::string stripped = "\n" + codeOf(text);
    std::vector<const Rule*> held;
    for (const Rule& rule : rules())
        held.push_back(&rule);
    if (layer == Layer::ABOVE_ENGINE)
        held.push_back(&platformRule());
    std::map<int, std::set<std::string>> lines;
    for (const Rule* each : held) {
        const Rule& rule = *each;
        if (std::none_of(rule.words.begin(), rule.words.end(), [&](const std::string& word) {
                return stripped.find(word) != std::string::npos;
            }))
            continue;
        for (auto m = std::sregex_iterator(stripped.begin(), stripped.end(), rule.pattern);
             m != std::sregex_iterator(); ++m) {
            const auto at = stripped.begin() + m->position();
            lines[int(std::count(stripped.begin(), at, '\n'))].insert(rule.what);
        }
    }
    std::vector<std::string> found;
    for (const auto& [line, whats] : lines)
        for (const std::string& what : whats)
            found.push_back(file.string() + ":" + std::to_string(line) + ": " + what);
    return found;
}

// The breaches of every source of the program below top but the host layer's, file by file.
std::vector<std::string> programBreaches(const fs::path& top) {
    const std::string host = (top / "engine" / "platform" / "host").string() + "/";
    std::vector<std::string> found;
    for (const fs::path& path : programSources(top)) {
        if (path.string().rfind(host, 0) == 0)
            continue;
        const fs::path file = fs::relative(path, top);
        const Layer layer = *file.begin() == "engine" ? Layer::ENGINE : Layer::ABOVE_ENGINE;
        for (const std::string& b : breaches(file, readFile(path), layer))
            found.push_back(b);
    }
    return found;
}

TEST(HostBoundary, NoSourceOutsideTheHostLayerTouchesTheMachine) {
    const fs::path top = programTop();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(asLines(programBreaches(top)), "");
}

TEST(HostBoundary, EachKindOfCallIsFoundAndCommentsAndTextsAreNot) {
    struct Case {
        const char* source;
        int found;
    };
    const Case cases[] = {
        {"void f() { SDL_GL_GetCurrentContext(); }", 1},
        {"#include <SDL.h>", 1},
        {"#include <X11/Xlib.h>", 1},
        {"std::FILE* f = std::fopen(path, \"rb\");", 1},
        {"FILE* f = fopen(path, \"rb\");", 1},
        {"std::fputs(text, stderr);", 1},
        {"if (DIR* dir = ::opendir(folder)) {}", 1},
        {"int fd = ::open(path, O_RDONLY);", 1},
        {"std::ifstream in(path);", 1},
        {"std::filesystem::exists(path);", 1},
        {"#include <unistd.h>", 1},
        {"auto t = std::chrono::steady_clock::now();", 1},
        {"clock_gettime(CLOCK_MONOTONIC, &ts);", 1},
        {"const long now = std::time(nullptr);", 1},
        {"// SDL_Delay(5) and fopen() in a comment", 0},
        {"/* std::chrono\n ::open( */ int x;", 0},
        {"const char* text = \"SDL_GetTicks fopen( ::open(\";", 0},
        {"construct.unlink(child); reader.open(path); source_->read(buffer);", 0},
        {"void WaveReader::open(const std::string& path) { Stream::close(); }", 0},
        {"std::snprintf(text, sizeof text, format, value);", 0},
        {"v.erase(std::remove(v.begin(), v.end(), x), v.end());", 0}, // the algorithm
        {"Host::theClock().milliseconds(); Host::openForReading(path);", 0},
        {"#include \"engine/platform/host/Files.h\"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breaches("x.cpp", c.source).size(), size_t(c.found)) << c.source;
}

TEST(HostBoundary, AboveTheEngineThePlatformLayerIsNotNamed) {
    struct Case {
        const char* source;
        size_t inEngine, aboveIt;
    };
    const Case cases[] = {
        {"#include \"engine/platform/host/Clock.h\"", 0, 1},
        {"#include \"engine/platform/win32/ProcessGlobals.h\"", 0, 1},
        {"int s = Quor::Platform::Host::theInput().mouseSpeed();", 0, 1},
        {"Platform::Win32::setIconId(101);", 0, 1},
        {"#include \"engine/input/Mouse.h\"", 0, 0},
        {"// once Platform::Host::theClock()", 0, 0},
        // The machine's calls stay a breach on both sides.
        {"SDL_Delay(5);", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breaches("x.cpp", c.source, Layer::ENGINE).size(), c.inEngine) << c.source;
        EXPECT_EQ(breaches("x.cpp", c.source, Layer::ABOVE_ENGINE).size(), c.aboveIt) << c.source;
    }
}

// A call of the machine's, put anywhere in the program but the host layer, is found; so is
// the platform layer named above the engine.
TEST(HostBoundary, ACallAddedToAnyFolderOfTheProgramIsFound) {
    TempDir tree(TempDir::Aside);
    writeFile(tree.path("engine/platform/host/SdlHost.cpp"), "void f() { SDL_Init(0); }\n");
    writeFile(tree.path("engine/geometry/opengl/CallListModel.cpp"),
              "// a list\nvoid* g() { return SDL_GL_GetCurrentContext(); }\n");
    writeFile(tree.path("engine/base/FrameClock.cpp"),
              "#include \"engine/platform/host/Clock.h\"\n");
    writeFile(tree.path("gamekit/config/SoundSet.cpp"), "int fd = ::open(name, O_RDONLY);\n");
    writeFile(tree.path("game/throws/ThrowReal.cpp"), "\n\n#include <SDL.h>\n");
    writeFile(tree.path("main/main.cpp"), "#include \"engine/platform/host/Clock.h\"\n");
    writeFile(tree.path("tools/makedata/main.cpp"), "std::ofstream out(name);\n");
    EXPECT_EQ(programBreaches(tree.root()),
              (std::vector<std::string>{"engine/geometry/opengl/CallListModel.cpp:2: SDL",
                                        "game/throws/ThrowReal.cpp:3: SDL",
                                        "gamekit/config/SoundSet.cpp:1: a POSIX file call",
                                        "main/main.cpp:1: the engine's platform layer"}));
}

} // namespace
} // namespace QuorTest
