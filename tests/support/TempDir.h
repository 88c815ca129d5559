// A fresh temporary folder, removed with everything in it when it goes; by default the
// current directory while it lives, since the engine's paths are relative to it. Also the
// whole-file reads and writes that tests make their fixtures with.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace QuorTest {

// Writes a file whole, making its folders.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file's bytes; empty when it can't be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempDir {
public:
    enum Kind {
        Current, // the current directory while it lives
        Aside    // the current directory stays where it is
    };

    explicit TempDir(Kind kind = Current) : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("can't make a temporary folder");
        root_ = pattern;
        if (kind == Current)
            std::filesystem::current_path(root_);
        entered_ = kind == Current;
    }
    ~TempDir() {
        std::error_code ec;
        if (entered_)
            std::filesystem::current_path(previous_, ec);
        // Read-only files and folders made by a test must not stop the clean-up; a link is
        // removed, never what it points at.
        for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
            if (!e.is_symlink(ec))
                ::chmod(e.path().c_str(), 0755);
        std::filesystem::remove_all(root_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A path inside the folder.
    std::string path(const std::string& name) const { return (root_ / name).string(); }
    // Where the process stood when the folder was made.
    const std::filesystem::path& previous() const { return previous_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
    bool entered_ = false;
};

} // namespace QuorTest
