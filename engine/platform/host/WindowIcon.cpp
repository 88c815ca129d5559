#include "engine/platform/host/WindowIcon.h"

#include <SDL.h>

namespace Quor::Platform::Host {

std::string iconFileName(uint16_t id) { return "Resources/Icon" + std::to_string(id) + ".bmp"; }

SDL_Surface* loadIconPicture(uint16_t id) {
    if (id == 0)
        return nullptr;
    SDL_Surface* picture = SDL_LoadBMP(iconFileName(id).c_str());
    if (picture)
        SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, 255, 0, 255));
    return picture;
}

} // namespace Quor::Platform::Host
