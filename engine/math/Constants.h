// The engine's shared constant values. They are constant-initialised (no constructor runs at
// start-up), so any static initialiser in any file may read them.
#pragma once
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

namespace Quor {

inline constexpr Vector3f THE_ZERO_VECTOR(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f THE_X_AXIS(1.0f, 0.0f, 0.0f);
inline constexpr Vector3f THE_Y_AXIS(0.0f, 1.0f, 0.0f);
inline constexpr Vector3f THE_Z_AXIS(0.0f, 0.0f, 1.0f);
inline constexpr TQuaternion THE_IDENTITY_QUATERNION(1.0f, 0.0f, 0.0f, 0.0f);
inline constexpr Vector4f THE_OPAQUE_WHITE(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace Quor
