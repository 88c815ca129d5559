// The system's fonts: where a face file that the program names lives on this machine.
#pragma once
#include <string>

namespace Quor::Platform::Host {

// The file to open for a face file name. The program's one face,
// "C:\Windows\Fonts\Verdana.ttf", is DejaVu Sans here; any other name is resolved as the
// file calls resolve paths (resolvePath).
std::string fontFilePath(const std::string& name);

} // namespace Quor::Platform::Host
