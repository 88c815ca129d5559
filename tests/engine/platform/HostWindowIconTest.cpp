// The window icon's picture: found by its resource id in the run folder, its magenta pixels
// transparent; a missing picture, or no id, gives none.
#include "engine/platform/host/WindowIcon.h"

#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"
#include "tools/formats/Bmp.h"
#include "tools/formats/Files.h"

#include <SDL.h>

#include <filesystem>

#include <gtest/gtest.h>

using namespace Quor::Platform::Host;

TEST(HostWindowIcon, ThePictureOfAnIdComesWithMagentaAsItsTransparentColour) {
    QuorTest::TempDir folder;
    Tools::Formats::RgbImage image(6, 4, {255, 0, 255});
    image.at(2, 1) = {200, 30, 20};
    Tools::Formats::writeFile("Resources/Icon101.bmp", Tools::Formats::encodeBmp24(image));
    EXPECT_EQ(iconFileName(101), "Resources/Icon101.bmp");

    SDL_Surface* icon = loadIconPicture(101);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 6);
    EXPECT_EQ(icon->h, 4);
    Uint32 key = 0;
    ASSERT_EQ(SDL_GetColorKey(icon, &key), 0);
    EXPECT_EQ(key, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_FreeSurface(icon);

    for (uint16_t none : {uint16_t(0), uint16_t(102)})
        EXPECT_EQ(loadIconPicture(none), nullptr) << none;
    Tools::Formats::writeFile("Resources/Icon103.bmp", std::string("not a picture"));
    EXPECT_EQ(loadIconPicture(103), nullptr);
    // Before, a named pipe held the window's making in its open.
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        std::filesystem::remove("Resources/Icon101.bmp");
        standIn.make("Resources/Icon101.bmp");
        EXPECT_EQ(loadIconPicture(101), nullptr) << standIn.what;
        std::filesystem::remove_all("Resources/Icon101.bmp");
        std::filesystem::remove("Resources/Icon101.bmp.loop");
    }
}
