#include "engine/platform/host/Fonts.h"

#include "engine/platform/host/Files.h"

namespace Quor::Platform::Host {

namespace {

// The program's face and the one that stands in for it (Debian's fonts-dejavu-core).
constexpr const char* PROGRAM_FACE = "C:\\Windows\\Fonts\\Verdana.ttf";
constexpr const char* STAND_IN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

std::string fontFilePath(const std::string& name) {
    return name == PROGRAM_FACE ? std::string(STAND_IN) : resolvePath(name);
}

} // namespace Quor::Platform::Host
