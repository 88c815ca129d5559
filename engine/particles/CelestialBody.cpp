#include "engine/particles/CelestialBody.h"

namespace Quor::Particles {

namespace {

// Mass in kg, mean radius in m.
constexpr CelestialBody BODIES[CelestialBody::BODY_COUNT] = {
    {1.9891e30f, 6.96e8f},    // Sun
    {3.302e23f, 2.4397e6f},   // Mercury
    {4.8685e24f, 6.0518e6f},  // Venus
    {5.9737e24f, 6371300.0f}, // Earth
    {7.3477e22f, 1.7374e6f},  // Moon
    {6.4185e23f, 3.3895e6f},  // Mars
    {1.8986e27f, 6.9911e7f},  // Jupiter
    {5.6846e26f, 5.8232e7f},  // Saturn
    {8.6810e25f, 2.5362e7f},  // Uranus
    {1.0243e26f, 2.4622e7f},  // Neptune
    {1.305e22f, 1.153e6f},    // Pluto
    {8.9319e22f, 1.8216e6f},  // Io
    {4.7998e22f, 1.5608e6f},  // Europa
    {1.4819e23f, 2.6341e6f},  // Ganymede
    {1.0759e23f, 2.4103e6f},  // Callisto
    {1.3452e23f, 2.5747e6f},  // Titan
};

} // namespace

const CelestialBody& CelestialBody::get(Body body) { return BODIES[body]; }

float CelestialBody::getAcceleration(float altitude) const {
    const float distance = radius_ + altitude;
    return gm_ / (distance * distance);
}

} // namespace Quor::Particles
