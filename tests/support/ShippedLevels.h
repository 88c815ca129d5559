// The run folder's "Levels" in the current folder, each file by link, so that what a test
// writes there never reaches the run folder. The run folder is QUOR_GAME_DIR.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace QuorTest {

inline void linkShippedLevels() {
    namespace fs = std::filesystem;
    const char* dir = std::getenv("QUOR_GAME_DIR");
    ASSERT_NE(dir, nullptr) << "QUOR_GAME_DIR is not set";
    fs::create_directory("Levels");
    for (const auto& entry : fs::directory_iterator(fs::path(dir) / "Levels"))
        fs::create_symlink(fs::absolute(entry.path()),
                           fs::path("Levels") / entry.path().filename());
}

} // namespace QuorTest
