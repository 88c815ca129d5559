#include "tools/makedata/Sky.h"

#include <cmath>

#include "tools/makedata/Noise.h"

namespace Tools::MakeData {

namespace {

// Cube corners (half-size 2) and each face's quad A, B, C, D, as the sky box lays them out.
const Vec3 CORNERS[8] = {{2, 2, 2},  {2, -2, 2},  {2, -2, -2},  {2, 2, -2},
                         {-2, 2, 2}, {-2, 2, -2}, {-2, -2, -2}, {-2, -2, 2}};
const int QUADS[SKY_FACE_COUNT][4] = {{0, 3, 2, 1}, {7, 6, 5, 4}, {4, 5, 3, 0},
                                      {1, 2, 6, 7}, {7, 4, 0, 1}, {5, 6, 2, 3}};

double fract(double v) { return v - std::floor(v); }

// Skyline height in radians at an azimuth: noise sampled around a circle, so it wraps.
double skyline(const Noise& noise, Skyline shape, double base, double amp, double azimuth,
               double radius) {
    const double cx = std::cos(azimuth) * radius, cy = std::sin(azimuth) * radius;
    switch (shape) {
    case Skyline::Hills:
        return base + amp * clamp01(0.5 + 1.4 * noise.fbm(cx, cy, 5));
    case Skyline::Mesas: {
        const double s = clamp01(0.45 + 1.5 * noise.fbm(cx, cy, 3));
        const double tiers = 2.999 * s;
        // Flat tops with steep sides: each tier rises over a tenth of its width.
        const double stepped = (std::floor(tiers) + smoothstep(0.88, 1.0, fract(tiers))) / 3.0;
        return base + amp * clamp01(0.15 + 0.85 * stepped + 0.02 * noise.at(cx * 9, cy * 9));
    }
    case Skyline::Peaks:
        return base + amp * std::pow(clamp01((noise.ridged(cx, cy, 5) - 0.4) / 0.55), 1.6);
    }
    return base;
}

class SkyPainter {
public:
    explicit SkyPainter(const SkyStyle& s)
        : s_(s), noise_(s.seed), clouds_(s.seed * 31 + 7), land_(s.seed * 17 + 3) {}

    Colour colour(Vec3 d) const {
        const double elevation = std::asin(std::max(-1.0, std::min(1.0, d.z)));
        const double azimuth = std::atan2(d.y, d.x);
        const double nearLine = skyline(land_, s_.nearShape, s_.nearBase, s_.nearAmp, azimuth, 4.0);
        const double farLine = skyline(noise_, s_.farShape, s_.farBase, s_.farAmp, azimuth, 2.2);
        const double grain = 0.04 * land_.fbm(d.x * 60, d.y * 60, d.z * 60, 3);
        if (elevation < nearLine) {
            // Near land darkens below its crest and fades a little into the haze.
            const double depth = clamp01((nearLine - elevation) / 0.25);
            return mix(s_.nearLand * (1.0 + grain - 0.25 * depth), s_.haze, 0.18 * (1 - depth));
        }
        if (elevation < farLine) {
            Colour land = s_.farLand * (1.0 + grain);
            if (s_.snowCaps) {
                const double capDepth =
                    0.25 * (farLine - s_.farBase) * (1.0 + 0.6 * land_.at(azimuth * 20, 3.3));
                if (farLine - elevation < capDepth && farLine > s_.farBase + 0.3 * s_.farAmp)
                    land = rgb(236, 240, 246) * (1.0 + grain);
            }
            const double height =
                clamp01((elevation - s_.nearBase) / std::max(1e-6, farLine - s_.nearBase));
            return mix(land, s_.haze, 0.25 + 0.2 * (1 - height));
        }
        return sky(d, elevation);
    }

private:
    Colour sky(Vec3 d, double elevation) const {
        const double t = clamp01(elevation / (PI / 2));
        Colour c = mix(s_.horizon, s_.zenith, std::pow(t, 0.45));
        const double toSun = std::max(0.0, dot(d, s_.sun));
        c = c + s_.sunColour * (s_.glow * (0.22 * std::pow(toSun, 8) + 0.3 * std::pow(toSun, 300)));
        c = {std::min(c.r, 1.0), std::min(c.g, 1.0), std::min(c.b, 1.0)};
        // The disc itself, brighter than any of the halo.
        c = mix(c, mix(s_.sunColour, Colour{1, 1, 1}, 0.85), smoothstep(0.99955, 0.9998, toSun));

        const double sinEl = std::sin(std::max(0.0, elevation));
        const double k = 1.0 / (sinEl + 0.08);
        const double px = d.x * k * 0.8 / s_.cloudStretch, py = d.y * k * 0.8;
        const double n = clamp01(0.5 + 1.25 * clouds_.fbm(px, py, 6));
        const double threshold = 1.0 - s_.cloudCover;
        const double density =
            smoothstep(threshold, threshold + s_.cloudSoftness, n) * smoothstep(0.0, 0.22, sinEl);
        if (density <= 0)
            return c;
        // Lit where the cloud thins towards the sun.
        const double towards =
            clamp01(0.5 + 1.25 * clouds_.fbm(px + s_.sun.x * 0.15, py + s_.sun.y * 0.15, 6));
        const double lit = clamp01(0.6 + (n - towards) * 3.0 - 0.5 * (n - threshold));
        Colour cloud = mix(s_.cloudShade, s_.cloudLight, lit);
        cloud = cloud + s_.sunColour * (0.25 * std::pow(toSun, 8));
        return mix(c, cloud, 0.92 * density);
    }

    SkyStyle s_;
    Noise noise_, clouds_, land_;
};

} // namespace

Formats::RgbImage paintSkyFace(const SkyStyle& style, int face, int size) {
    const SkyPainter painter(style);
    const Vec3 a = CORNERS[QUADS[face][0]], b = CORNERS[QUADS[face][1]],
               c = CORNERS[QUADS[face][2]];
    Formats::RgbImage image(size, size);
    Noise dither(style.seed * 97 + static_cast<std::uint64_t>(face));
    for (int row = 0; row < size; ++row) {
        // Texel centres of the first and last rows and columns lie on the cube's edges, where
        // the sky box's half-texel margins put the face borders.
        const double t = static_cast<double>(row) / (size - 1);
        for (int col = 0; col < size; ++col) {
            const double s = static_cast<double>(col) / (size - 1);
            const Vec3 p = b + (c - b) * s + (a - b) * t;
            const double jitter = dither.at(col * 0.73, row * 0.73) / 255.0;
            const Colour k = painter.colour(normalize(p)) + Colour{jitter, jitter, jitter};
            image.at(col, row) = toRgb(k);
        }
    }
    return image;
}

} // namespace Tools::MakeData
