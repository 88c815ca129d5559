#include "engine/fonts/FontFile.h"

namespace Quor::Fonts {

std::string resolveFontFile(const std::string& name) {
    return name == FONT_FILE ? std::string(FONT_FILE_SUBSTITUTE) : name;
}

} // namespace Quor::Fonts
