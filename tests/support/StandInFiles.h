// What a run folder may hold where the game expects a file: a named pipe, a link to a device
// that never ends, a folder, a dangling link and a loop of links. Each is made at a path and
// comes with the reason the host gives when it refuses to read it.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuorTest {

struct StandInFile {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
};

inline const std::vector<StandInFile>& standInFiles() {
    namespace fs = std::filesystem;
    static const std::vector<StandInFile> all = {
        {"named pipe",
         [](const std::string& path) {
             if (::mkfifo(path.c_str(), 0644) != 0)
                 throw std::runtime_error("can't make a named pipe at " + path);
         },
         "Not a regular file: a named pipe"},
        {"link to the zero device",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "Not a regular file: a character device"},
        {"folder", [](const std::string& path) { fs::create_directories(path); }, "Is a directory"},
        {"dangling link",
         [](const std::string& path) { fs::create_symlink("nowhere-at-all", path); },
         "No such file or directory"},
        {"loop of links",
         [](const std::string& path) {
             fs::create_symlink(fs::path(path).filename().string() + ".loop", path);
             fs::create_symlink(fs::path(path).filename(), path + ".loop");
         },
         "Too many levels of symbolic links"},
    };
    return all;
}

} // namespace QuorTest
