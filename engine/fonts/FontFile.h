// The one TrueType face that every font is made from, and where it lives on this system.
#pragma once
#include <string>

namespace Quor::Fonts {

// The program's face file, as the program names it.
inline constexpr const char* FONT_FILE = "C:\\Windows\\Fonts\\Verdana.ttf";
// The face that stands in for it here.
inline constexpr const char* FONT_FILE_SUBSTITUTE =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The file to open for a face file name: the program's face maps to its stand-in, any
// other name is opened as it is.
std::string resolveFontFile(const std::string& name);

} // namespace Quor::Fonts
