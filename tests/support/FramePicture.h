// The frame the current OpenGL context drew, read back as a picture with rows from the top;
// and a picture kept as a PNG file for a person to look at, written aside and renamed into
// place so that parallel runs never leave half a file. Needs no test framework.
#pragma once
#include "tests/engine/scene/Picture.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace QuorTest {

inline Picture grabFrame(int width, int height) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Picture bottomUp(width, height), out(width, height);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.rgb.data());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.at(0, height - 1 - y), size_t(width) * 3, out.at(0, y));
    return out;
}

// Into folder/name, the folder made when it is missing; false when it can't be written.
inline bool keepPicture(const Picture& picture, const std::filesystem::path& folder,
                        const std::string& name) {
    std::filesystem::create_directories(folder);
    const std::string aside = (folder / name).string() + "." + std::to_string(::getpid());
    if (!Png::write(aside, picture))
        return false;
    std::filesystem::rename(aside, folder / name);
    return true;
}

} // namespace QuorTest
