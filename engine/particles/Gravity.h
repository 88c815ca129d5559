// An action that pulls particles with the gravity of a celestial body (the Earth unless
// told otherwise).
#pragma once
#include "engine/particles/Action.h"
#include "engine/particles/CelestialBody.h"

namespace Quor::Particles {

class Gravity : public Action {
public:
    Gravity() : body(CelestialBody::getEarth()) {}
    explicit Gravity(const CelestialBody& celestialBody) : body(celestialBody) {}

    const CelestialBody& getBody() const { return body; }

private:
    CelestialBody body;
};

} // namespace Quor::Particles
