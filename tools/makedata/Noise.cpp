/*
 * Computes smooth pseudo-random fields over the plane and in space, fixed by a seed. The
 * constructor shuffles a permutation table once; after that the const methods only read it, so a
 * point's value doesn't depend on the order of calls. A sample hashes the corners of the lattice
 * cell around the point through the table, takes each corner's gradient dotted with the offset to
 * the point, and blends these with faded weights. The fractal sums call that sampler at rising
 * frequencies.
 */
#include "tools/makedata/Noise.h"

#include <cmath>

#include "tools/makedata/Random.h"

namespace Tools::MakeData {

namespace {

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without visible
// creases.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

double grad2(int hash, double x, double y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return x - y;
    case 2:
        return -x + y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

double grad3(int hash, double x, double y, double z) {
    // Sixteen hash values fall on twelve directions towards the edges of a cube, four of them used
    // twice.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

} // namespace

Noise::Noise(std::uint64_t seed) {
    std::array<std::uint8_t, 256> p;
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<std::uint8_t>(i);
    Random random(seed);
    for (int i = 255; i > 0; --i) {
        const std::uint32_t j = random.below(static_cast<std::uint32_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // Stored twice so that lookups need no wrapping: perm_[X] + Y + 1 is at most 255 + 255 + 1 =
    // 511.
    for (int i = 0; i < 512; ++i)
        perm_[i] = p[i & 255];
}

double Noise::at(double x, double y) const {
    // floor, unlike a plain cast, also works below zero: x = -0.3 gives cell -1, which & 255 turns
    // into 255, and a remainder of 0.7. The pattern repeats every 256 units.
    const double fx = std::floor(x), fy = std::floor(y);
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    const double u = fade(x), v = fade(y);
    const int a = perm_[X] + Y, b = perm_[X + 1] + Y;
    const double r =
        lerp(lerp(grad2(perm_[a], x, y), grad2(perm_[b], x - 1, y), u),
             lerp(grad2(perm_[a + 1], x, y - 1), grad2(perm_[b + 1], x - 1, y - 1), u), v);
    return r * 0.7071;
}

double Noise::at(double x, double y, double z) const {
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255,
              Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const double u = fade(x), v = fade(y), w = fade(z);
    const int A = perm_[X] + Y, AA = perm_[A] + Z, AB = perm_[A + 1] + Z;
    const int B = perm_[X + 1] + Y, BA = perm_[B] + Z, BB = perm_[B + 1] + Z;
    return lerp(
        lerp(lerp(grad3(perm_[AA], x, y, z), grad3(perm_[BA], x - 1, y, z), u),
             lerp(grad3(perm_[AB], x, y - 1, z), grad3(perm_[BB], x - 1, y - 1, z), u), v),
        lerp(lerp(grad3(perm_[AA + 1], x, y, z - 1), grad3(perm_[BA + 1], x - 1, y, z - 1), u),
             lerp(grad3(perm_[AB + 1], x, y - 1, z - 1), grad3(perm_[BB + 1], x - 1, y - 1, z - 1),
                  u),
             v),
        w);
}

double Noise::fbm(double x, double y, int octaves) const {
    // octaves must be at least 1, as 0 would leave 0 / 0.
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattice points of the octaves don't line up.
        sum += weight * at(x * f + 17.3 * i, y * f - 9.1 * i);
        total += weight;
        weight *= 0.5;
        f *= 2.0;
    }
    return sum / total;
}

double Noise::fbm(double x, double y, double z, int octaves) const {
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * at(x * f + 17.3 * i, y * f - 9.1 * i, z * f + 5.7 * i);
        total += weight;
        weight *= 0.5;
        f *= 2.0;
    }
    return sum / total;
}

double Noise::ridged(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // Noise 0 gives 1, noise 0.5 only 0.25 after squaring, which narrows the crests.
        const double r = 1.0 - std::fabs(at(x * f + 31.7 * i, y * f + 3.3 * i));
        sum += weight * r * r;
        total += weight;
        weight *= 0.5;
        f *= 2.0;
    }
    return sum / total;
}

} // namespace Tools::MakeData
