#include "engine/platform/host/WindowIcon.h"

#include "engine/platform/host/Files.h"

#include <SDL.h>

namespace Quor::Platform::Host {

namespace {

// A window icon is a small picture: this holds a 1024 x 1024 one at 32 bits a pixel.
constexpr uint64_t MAX_ICON_FILE_SIZE = uint64_t(4) << 20;

} // namespace

std::string iconFileName(uint16_t id) { return "Resources/Icon" + std::to_string(id) + ".bmp"; }

SDL_Surface* loadIconPicture(uint16_t id) {
    if (id == 0)
        return nullptr;
    // Read as every file is, so that a named pipe in its place is refused, not waited on.
    std::string bytes;
    std::string reason;
    if (!readWholeFile(iconFileName(id), MAX_ICON_FILE_SIZE, bytes, reason))
        return nullptr;
    SDL_Surface* picture =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (picture)
        SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, 255, 0, 255));
    return picture;
}

} // namespace Quor::Platform::Host
