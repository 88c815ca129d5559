// An action that pulls particles with the gravity of a celestial body (the Earth unless
// told otherwise).
#pragma once
#include "engine/particles/Action.h"
#include "engine/particles/CelestialBody.h"

namespace Quor::Particles {

class Gravity : public Action {
public:
    Gravity() : body_(CelestialBody::getEarth()) {}
    explicit Gravity(const CelestialBody& celestialBody) : body_(celestialBody) {}

    const CelestialBody& getBody() const { return body_; }

private:
    CelestialBody body_;
};

} // namespace Quor::Particles
