// The one TrueType face that every font is made from, as the program names it; the host
// says where it lives on this system.
#pragma once
#include <string>

namespace Quor::Fonts {

// The program's face file, as the program names it.
inline constexpr const char* FONT_FILE = "C:\\Windows\\Fonts\\Verdana.ttf";

// The file to open for a face file name (Platform::Host::fontFilePath).
std::string resolveFontFile(const std::string& name);

} // namespace Quor::Fonts
