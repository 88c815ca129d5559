// The text of a graphics-library error report: the caller's context text and the library's
// own description of the error, as the message box shows it.
#pragma once
#include <string>

namespace Quor::Graphics {

// "Quor OpenGL error: '<context>': <error text>"
std::string formatOpenGLError(const std::string& context, const std::string& errorText);

} // namespace Quor::Graphics
