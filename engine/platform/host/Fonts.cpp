#include "engine/platform/host/Fonts.h"

#include "engine/platform/host/Files.h"

namespace Quor::Platform::Host {

namespace {

// The program's face and the one that stands in for it (Debian's fonts-dejavu-core).
constexpr const char* kProgramFace = "C:\\Windows\\Fonts\\Verdana.ttf";
constexpr const char* kStandIn = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

std::string fontFilePath(const std::string& name) {
    return name == kProgramFace ? std::string(kStandIn) : resolvePath(name);
}

} // namespace Quor::Platform::Host
