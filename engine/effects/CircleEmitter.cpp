/*
 * Spends its count in one burst: emit appends that many particles, gives each its start values, a
 * place on the ring and a velocity, then sets the count to zero so that a later call returns at
 * once. Angles are measured from the horizontal heading of the velocity. One random draw per
 * particle scales its three velocity components alike, so the jitter changes the speed and not the
 * direction.
 */
#include "engine/effects/CircleEmitter.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"

namespace Quor::Effects {

namespace {

constexpr float TWO_PI = 6.2831855f;

} // namespace

void CircleEmitter::emit(Particles::ParticleSystem& system, const FrameClock&) {
    const uint32_t n = count_;
    if (n == 0)
        return;
    const std::size_t first = system.appendParticles(n);

    const float vx = velocity_[0];
    const float vy = velocity_[1];
    const float vz = velocity_[2];
    const float step = TWO_PI / static_cast<float>(n);
    const float azimuth0 = std::atan2(vy, vx);
    const float horizontalSpeed = std::sqrt(vx * vx + vy * vy);
    // A velocity of zero has no direction (0 / 0): the ring is then left untipped, and with
    // a speed of 0 the particles simply stay on it while they fade.
    const float theta =
        (horizontalSpeed == 0.0f && vz == 0.0f) ? 0.0f : std::atan(horizontalSpeed / vz);
    const float half = theta * 0.5f;

    float a = 0.0f;
    for (uint32_t i = 0; i < n; ++i, a += step) {
        Particles::Particle& particle = system.getParticles()[first + i];
        initParticle(particle);
        const float azimuth = azimuth0 + a;
        // Lowest on the side the velocity points to, highest opposite: velocity (2, 0, 2) gives
        // theta 45 degrees, so a tilt of 45 runs from 22.5 at a = 0 to 67.5 half a turn on.
        const float elevation = tilt_ - std::cos(a) * half;
        const float cosAzimuth = std::cos(azimuth);
        const float sinAzimuth = std::sin(azimuth);
        particle.position = Vector3f(radius_ * cosAzimuth, radius_ * sinAzimuth, 0.0f);
        const float horizontal = std::cos(elevation) * vz;
        const float vertical = std::sin(elevation) * vz;
        const float jitter = 0.9f + 0.2f * random_.next();
        particle.velocity = Vector3f(horizontal * cosAzimuth * jitter,
                                     horizontal * sinAzimuth * jitter, vertical * jitter);
    }
    count_ = 0;
}

} // namespace Quor::Effects
