// An 80 x 60 picture in quarters written as a 24-bit BMP (bottom row first, as the format
// stores it): red at the top left, green at the top right, blue at the bottom left, white at
// the bottom right, as the picture is seen.
#pragma once
#include "tools/formats/Bmp.h"
#include "tools/formats/Files.h"

#include <string>

namespace QuorTest {

constexpr int SPLASH_WIDTH = 80;
constexpr int SPLASH_HEIGHT = 60;

inline void writeSplashPicture(const std::string& path) {
    using Tools::Formats::Rgb;
    Tools::Formats::RgbImage image(SPLASH_WIDTH, SPLASH_HEIGHT);
    for (int y = 0; y < SPLASH_HEIGHT; ++y) {
        const bool top = y >= SPLASH_HEIGHT / 2; // row 0 is the bottom one
        for (int x = 0; x < SPLASH_WIDTH; ++x) {
            const bool left = x < SPLASH_WIDTH / 2;
            image.at(x, y) = top ? (left ? Rgb{255, 0, 0} : Rgb{0, 255, 0})
                                 : (left ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
        }
    }
    Tools::Formats::writeFile(path, Tools::Formats::encodeBmp24(image));
}

} // namespace QuorTest
