// Sources of the program read as code, for the tests that check what its files may name.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace QuorTest {

// The source without its comments and the insides of its string and character literals
// (but for the file names of preprocessor lines), line breaks kept so that line numbers
// still hold.
inline std::string codeOf(const std::string& text) {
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

// An #include line of a source: its line number and the name between its quotes or brackets.
struct Include {
    int line;
    std::string name;
};

// The includes of the source, in order; commented-out ones don't count.
inline std::vector<Include> includesOf(const std::string& text) {
    std::vector<Include> found;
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
        found.push_back({number, line.substr(open + 1, close - open - 1)});
    }
    return found;
}

// The file an include names, as a path from the top of the tree: a "./" or "../" include is
// read from the including file's folder; any other names its folders from the top.
inline std::filesystem::path includedPath(const std::filesystem::path& file,
                                          const std::string& name) {
    if (name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0)
        return (file.parent_path() / name).lexically_normal();
    return std::filesystem::path(name).lexically_normal();
}

// Every .cpp and .h of the program below top (the engine, the kit, the game and main), in
// name order, so that a report reads the same on every file system.
inline std::vector<std::filesystem::path> programSources(const std::filesystem::path& top) {
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {"engine", "gamekit", "game", "main"}) {
        if (!std::filesystem::is_directory(top / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
            const std::filesystem::path& path = entry.path();
            if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h"))
                sources.push_back(path);
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The program's source tree, from QUOR_SOURCE_DIR; empty, with the test failed, when that is
// unset or lacks a layer, so that a scan never passes on finding no sources.
inline std::filesystem::path programTop() {
    const char* source = std::getenv("QUOR_SOURCE_DIR");
    if (!source) {
        ADD_FAILURE() << "QUOR_SOURCE_DIR is not set";
        return {};
    }
    const std::filesystem::path top(source);
    for (const char* folder : {"engine/platform/host", "gamekit", "game", "main"})
        if (!std::filesystem::is_directory(top / folder)) {
            ADD_FAILURE() << "no " << folder << " in " << source;
            return {};
        }
    return top;
}

// The findings one a line, for a report that shows them all.
inline std::string asLines(const std::vector<std::string>& findings) {
    std::string lines;
    for (const std::string& finding : findings)
        lines += finding + "\n";
    return lines;
}

} // namespace QuorTest
