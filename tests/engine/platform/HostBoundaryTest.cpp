// The host layer is the one door to the machine: no engine source outside
// engine/platform/host/ names SDL or Xlib, the C and POSIX file calls or a clock. Comments and
// string literals don't count; a member that happens to share a call's name (Construct::unlink)
// doesn't either, since the calls are matched with their namespace or header.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The source without its comments and the insides of its string and character literals
// (but for the file names of preprocessor lines), line breaks kept so that line numbers
// still hold.
std::string code(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool directive = false; // the line so far is a preprocessor line
    bool blank = true;      // nothing but blanks yet on the line
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            directive = false;
            blank = true;
            out += c;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n')
                    out += '\n';
            ++i;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\')
                    ++i;
                else if (directive)
                    out += text[i];
            }
            out += c;
            blank = false;
        } else {
            if (blank && c == '#')
                directive = true;
            if (c != ' ' && c != '\t')
                blank = false;
            out += c;
        }
    }
    return out;
}

// "file:line: what" for every line of a source that breaks a rule, in line order.
std::vector<std::string> breaches(const fs::path& file, const std::string& text) {
    // A line break in front, so that a call at the very start has a character before it.
    const std::string stripped = "\n" + code(text);
    std::map<int, std::set<std::string>> lines;
    for (const Rule& rule : rules()) {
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

std::vector<std::string> engineBreaches(const fs::path& engine) {
    std::vector<std::string> found;
    const fs::path host = engine / "platform" / "host";
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        if (path.string().rfind(host.string() + "/", 0) == 0)
            continue;
        for (const std::string& b :
             breaches(fs::relative(path, engine.parent_path()), readFile(path)))
            found.push_back(b);
    }
    return found;
}

TEST(HostBoundary, NoEngineSourceOutsideTheHostLayerTouchesTheMachine) {
    const char* source = std::getenv("QUOR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path engine = fs::path(source) / "engine";
    ASSERT_TRUE(fs::is_directory(engine / "platform" / "host"));
    std::string report;
    for (const std::string& b : engineBreaches(engine))
        report += b + "\n";
    EXPECT_EQ(report, "");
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

// A source with an SDL call, put anywhere in the engine but the host layer, is found.
TEST(HostBoundary, AnSdlCallAddedToAnEngineFolderIsFound) {
    TempDir tree(TempDir::Aside);
    writeFile(tree.path("engine/platform/host/SdlHost.cpp"), "void f() { SDL_Init(0); }\n");
    writeFile(tree.path("engine/geometry/opengl/CallListModel.cpp"),
              "// a list\nvoid* g() { return SDL_GL_GetCurrentContext(); }\n");
    EXPECT_EQ(engineBreaches(tree.root() / "engine"),
              (std::vector<std::string>{"engine/geometry/opengl/CallListModel.cpp:2: SDL"}));
}

} // namespace
} // namespace QuorTest
