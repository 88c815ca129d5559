// The window icon: the picture of an icon resource is the BMP "Resources/Icon<id>.bmp" of
// the current folder (the run folder), its pure magenta pixels (255, 0, 255) transparent.
// A window made with an icon id shows that picture; a missing or unreadable picture leaves
// the system's icon.
#pragma once
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace Quor::Platform::Host {

std::string iconFileName(uint16_t id);
// The picture with its transparent colour set, for the caller to free; null when there is
// none (id 0 included).
SDL_Surface* loadIconPicture(uint16_t id);

} // namespace Quor::Platform::Host
