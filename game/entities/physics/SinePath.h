// The distance of a moving point from a plane between two collision events:
// f(t) = a + b t + c cos(wt) + s sin(wt), a ramp plus a sinusoid, because a horseshoe then
// moves with constant linear and angular velocity. firstRoot finds when the distance first
// falls to zero, which is when the point touches the plane.
#pragma once

namespace Vantor::Entities {

struct SinePath {
    // Most extrema a root search walks before it gives up: far more than a horseshoe
    // spinning at any throwable rate passes in one frame.
    static constexpr int MAX_EXTREMA = 4096;
    // The secant refinement's most steps, and the Newton steps after it.
    static constexpr int SECANT_STEPS = 20;
    static constexpr int NEWTON_STEPS = 4;

    static constexpr float NO_ROOT = -1.0f; // what firstRoot gives when there is none
    static constexpr float T_MIN = -0.0f;   // the earliest time admitted

    float a = 0.0f;     // constant part
    float b = 0.0f;     // rate of the linear part
    float c = 0.0f;     // cosine coefficient
    float s = 0.0f;     // sine coefficient
    float omega = 0.0f; // angular rate of the sinusoid

    void setSinusoid(float cosine, float sine, float rate) {
        c = cosine;
        s = sine;
        omega = rate;
    }
    // c cos wt + s sin wt = amplitude sin(wt + phase).
    float amplitude() const;
    float phase() const;

    float value(float t) const;
    float slope(float t) const;

    // Refines a root inside the bracket [t1, t2] with the values f1 and f2 at its ends by
    // at most SECANT_STEPS secant steps; the last estimate. Equal values at the last two
    // estimates end the refinement there.
    float secantRoot(float t1, float t2, float f1, float f2) const;

    // The first time in [0, tMax] at which the distance falls to zero (a crossing where it
    // rises is no contact, and the search goes on past it), or noRoot. Never negative,
    // never past tMax and never a non-finite time: a path or limit that is no finite
    // number has no root.
    float firstRoot(float tMax) const;
};

} // namespace Vantor::Entities
