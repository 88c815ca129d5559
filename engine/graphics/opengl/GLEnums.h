// The OpenGL values of the graphics vocabularies, looked up by ordinal.
#pragma once
#include <cstdint>
#include "engine/graphics/DataType.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/IndexType.h"

namespace Quor::Graphics::OpenGL {

uint32_t toGLDrawMode(const DrawMode& mode);   // GL_POINTS ... GL_TRIANGLE_FAN
uint32_t toGLIndexType(const IndexType& type); // GL_UNSIGNED_SHORT, GL_UNSIGNED_INT
uint32_t toGLDataType(const DataType& type);   // GL_FLOAT, GL_UNSIGNED_BYTE

} // namespace Quor::Graphics::OpenGL
