// The engine's shared constant values. They are constant-initialised (no constructor runs at
// start-up), so any static initialiser in any file may read them.
#pragma once
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

namespace Quor {

inline constexpr Vector3f theZeroVector(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f theXAxis(1.0f, 0.0f, 0.0f);
inline constexpr Vector3f theYAxis(0.0f, 1.0f, 0.0f);
inline constexpr Vector3f theZAxis(0.0f, 0.0f, 1.0f);
inline constexpr TQuaternion theIdentityQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
inline constexpr Vector4f theOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace Quor
