#include "game/entities/physics/SinePath.h"

#include <cmath>

namespace Vantor::Entities {

namespace {

constexpr double PI = 3.14159265358979323846;

bool finite(double v) { return std::isfinite(v); }

// The path in double precision, with a non-negative rate (a negative rate turns the sine
// term over): the walk over the extrema assumes time runs forward through the sinusoid.
struct Curve {
    double a, b, c, s, w;

    double value(double t) const { return a + b * t + c * std::cos(w * t) + s * std::sin(w * t); }
    double slope(double t) const { return b + w * (s * std::cos(w * t) - c * std::sin(w * t)); }
};

// Bisection of a falling bracket: fLo >= 0 >= fHi.
double bisect(const Curve& f, double lo, double hi) {
    for (int i = 0; i < 60 && lo < hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        if (f.value(mid) > 0.0)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

} // namespace

float SinePath::amplitude() const { return std::sqrt(c * c + s * s); }

float SinePath::phase() const { return std::atan2(c, s); }

float SinePath::value(float t) const {
    return float(double(a) + double(b) * t + double(c) * std::cos(double(omega) * t) +
                 double(s) * std::sin(double(omega) * t));
}

float SinePath::slope(float t) const {
    const double w = omega;
    return float(b + w * (double(s) * std::cos(w * t) - double(c) * std::sin(w * t)));
}

float SinePath::secantRoot(float t1, float t2, float f1, float f2) const {
    float x = t2, fx = f2, xPrev = t1, fPrev = f1;
    if (std::fabs(f1) < std::fabs(f2)) {
        x = t1;
        fx = f1;
        xPrev = t2;
        fPrev = f2;
    }
    const float tolerance = std::fabs(t2 - t1) * 0.01f;
    for (int i = 0; i < SECANT_STEPS; ++i) {
        if (fx == 0.0f || fx == fPrev)
            break;
        const float step = (xPrev - x) * fx / (fx - fPrev);
        xPrev = x;
        fPrev = fx;
        x = x + step;
        fx = value(x);
        if (std::fabs(step) < tolerance)
            break;
    }
    return x;
}

float SinePath::firstRoot(float tMax) const {
    if (!finite(a) || !finite(b) || !finite(c) || !finite(s) || !finite(omega) || !finite(tMax) ||
        !(tMax >= T_MIN))
        return NO_ROOT;
    Curve f{a, b, c, s, omega};
    if (f.w < 0.0) {
        f.w = -f.w;
        f.s = -f.s;
    }
    const double A = std::sqrt(f.c * f.c + f.s * f.s);
    // Far from the plane, or deep behind it, for the whole interval: no crossing.
    const double reach = std::fabs(f.b) * tMax + A;
    if (f.a - reach > 0.0 || f.a + reach < 0.0)
        return NO_ROOT;

    // A straight line: only a falling one reaches the plane.
    if (f.w == 0.0 || A == 0.0) {
        if (!(f.b < 0.0))
            return NO_ROOT;
        const double t = -(f.a + f.c) / f.b;
        return t >= 0.0 && t <= tMax ? float(t) : NO_ROOT;
    }

    // Between neighbouring extrema the distance is monotonic: walk from one to the next
    // and refine the first stretch over which it falls through zero.
    double tPrev = 0.0, fPrev = f.value(0.0), tCur = 0.0, fCur = fPrev;
    double t1 = tMax, t2 = tMax, period = 0.0;
    const bool monotonic = A * A * f.w * f.w < f.b * f.b;
    if (!monotonic) {
        const double theta = std::atan2(f.s, -f.c);
        double q = (-f.b / f.w) / A;
        q = q < -1.0 ? -1.0 : (q > 1.0 ? 1.0 : q);
        const double alpha = std::asin(q);
        const double twoPi = 2.0 * PI;
        double e1 = alpha - theta, e2 = PI - alpha - theta;
        if (e1 < 0.0)
            e1 += twoPi;
        if (e2 < 0.0)
            e2 += twoPi;
        if (e1 > e2) {
            const double e = e1;
            e1 = e2;
            e2 = e;
        }
        t1 = e1 / f.w;
        t2 = e2 / f.w;
        period = twoPi / f.w;
    }
    for (int k = 0; k < MAX_EXTREMA; ++k) {
        double candidate = monotonic ? double(tMax) : (k % 2 == 0 ? t1 : t2) + (k / 2) * period;
        const bool last = !(candidate < tMax);
        if (last)
            candidate = tMax;
        tPrev = tCur;
        fPrev = fCur;
        tCur = candidate;
        fCur = f.value(tCur);
        const bool falling = fPrev > fCur || (fPrev == fCur && f.slope(tCur) <= 0.0);
        if (fPrev * fCur <= 0.0 && falling) {
            double t;
            if (fPrev == 0.0)
                t = tPrev;
            else if (fCur == 0.0)
                t = tCur;
            else {
                t = secantRoot(float(tPrev), float(tCur), float(fPrev), float(fCur));
                if (!(t >= tPrev && t <= tCur))
                    t = bisect(f, tPrev, tCur);
                // The secant stops within a hundredth of the bracket; Newton steps inside it
                // make the time as exact as the path, so that points reaching the plane
                // together are found together.
                for (int i = 0; i < NEWTON_STEPS; ++i) {
                    const double d = f.slope(t);
                    if (d == 0.0)
                        break;
                    const double ft = f.value(t), newton = t - ft / d;
                    if (!(newton >= tPrev && newton <= tCur) ||
                        (i > 0 && std::fabs(f.value(newton)) >= std::fabs(ft)))
                        break;
                    t = newton;
                }
            }
            return t >= 0.0 && t <= tMax ? float(t) : NO_ROOT;
        }
        if (last)
            break;
    }
    return NO_ROOT;
}

} // namespace Vantor::Entities
