// One particle: 14 floats, positions in the owning system's model space (metres, seconds).
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor::Particles {

struct Particle {
    Vector3f position;
    Vector3f spare; // zeroed when the particle is made; read by nothing
    Vector3f velocity;
    Vector4f color; // red, green, blue, alpha in 0..1
    float energy = 0.0f;
};

static_assert(sizeof(Particle) == 56, "a particle is 14 packed floats");

} // namespace Quor::Particles
