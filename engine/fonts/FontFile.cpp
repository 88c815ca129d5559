/*
 * Passes the face file name to the host, which supplies the path.
 */
#include "engine/fonts/FontFile.h"

#include "engine/platform/host/Fonts.h"

namespace Quor::Fonts {

std::string resolveFontFile(const std::string& name) { return Platform::Host::fontFilePath(name); }

} // namespace Quor::Fonts
