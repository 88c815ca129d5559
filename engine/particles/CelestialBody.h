// The gravity of a celestial body: its mass, radius and gravitational parameter GM. The
// Earth row gives both the particles' gravity and the horseshoe's.
#pragma once

namespace Quor::Particles {

class CelestialBody {
public:
    // The rows of the built-in table.
    enum Body {
        SUN,
        MERCURY,
        VENUS,
        EARTH,
        MOON,
        MARS,
        JUPITER,
        SATURN,
        URANUS,
        NEPTUNE,
        PLUTO,
        IO,
        EUROPA,
        GANYMEDE,
        CALLISTO,
        TITAN,
        BODY_COUNT
    };

    static constexpr float GRAVITATIONAL_CONSTANT = 6.67e-11f;

    constexpr CelestialBody(float massKg, float radiusM)
        : mass_(massKg), radius_(radiusM), gm_(massKg * GRAVITATIONAL_CONSTANT) {}

    static const CelestialBody& get(Body body);
    static const CelestialBody& getEarth() { return get(EARTH); }

    float getMass() const { return mass_; }
    float getRadius() const { return radius_; }
    float getGM() const { return gm_; }
    // GM / (radius + altitude)^2 in m/s^2, in single precision.
    float getAcceleration(float altitude) const;

private:
    float mass_;
    float radius_;
    float gm_;
};

} // namespace Quor::Particles
