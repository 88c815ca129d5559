/*
 * Builds the report by concatenation: context "draw" and text "bad" give "Quor OpenGL error:
 * 'draw': bad".
 */
#include "engine/graphics/ErrorText.h"

namespace Quor::Graphics {

std::string formatOpenGLError(const std::string& context, const std::string& errorText) {
    return "Quor OpenGL error: '" + context + "': " + errorText;
}

} // namespace Quor::Graphics
