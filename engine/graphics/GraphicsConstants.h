// Shared constant values of the graphics code, made before the program's entry point.
#pragma once
#include "engine/math/TMatrixMN.h"
#include "engine/math/TVectorN.h"

namespace Quor::Graphics {

// The default texture scale of a layer; also used by the height-field queries and the fonts.
inline constexpr TVectorN<2, float> UNIT_SCALE_2F(1.0f, 1.0f);
// Used by the height field.
inline constexpr TVectorN<2, int> UNIT_SIZE_2I(1, 1);
// 1 on the diagonal of the linear part, translation 0 (meshes, the height field).
inline const Matrix34f IDENTITY_MATRIX_3X4 = Matrix34f::identity();
// Opaque white.
inline constexpr TVectorN<4, float> WHITE_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

inline constexpr const char* DEFAULT_WINDOW_TITLE = "Quor Engine Window";
inline constexpr const char* WINDOW_CLASS_NAME = "QUOR:WINTYPE";

inline constexpr const char* EXTENSION_ARB_MULTITEXTURE = "GL_ARB_multitexture";
inline constexpr const char* EXTENSION_ARB_VERTEX_BUFFER_OBJECT = "GL_ARB_vertex_buffer_object";
inline constexpr const char* EXTENSION_ARB_POINT_PARAMETERS = "GL_ARB_point_parameters";
inline constexpr const char* EXTENSION_ARB_POINT_SPRITE = "GL_ARB_point_sprite";
inline constexpr const char* EXTENSION_NV_POINT_SPRITE = "GL_NV_point_sprite";
inline constexpr const char* EXTENSION_EXT_TEXTURE_FILTER_ANISOTROPIC =
    "GL_EXT_texture_filter_anisotropic";

// The 3DS importer's two errors thrown as string objects.
inline constexpr const char* TEXT_UNKNOWN_CHUNKID = "Unknown chunkid";
inline constexpr const char* TEXT_BUFFER_OVERFLOW = "Buffer overflow";

} // namespace Quor::Graphics
