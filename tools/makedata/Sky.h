// Sky box faces: every texel is the colour of the sky (or of the distant land below the
// skyline) in the direction from the cube's centre through that texel, so the six faces meet
// without seams. Face order, corners and texture coordinates are those the game's sky box
// draws: face i's texel (s, t) lies on B + s (C - B) + t (A - B) of the face's quad.
#pragma once

#include <cstdint>

#include "tools/formats/Image.h"
#include "tools/makedata/Colour.h"
#include "tools/makedata/Vec.h"

namespace Tools::MakeData {

enum class Skyline { Hills, Mesas, Peaks };

struct SkyStyle {
    std::uint64_t seed = 1;
    Colour zenith, horizon;
    Vec3 sun{0, 0, 1}; // unit direction towards the sun
    Colour sunColour{1, 1, 1};
    double glow = 1; // strength of the halo around the sun
    double cloudCover = 0.4;
    double cloudSoftness = 0.25;
    double cloudStretch = 1; // > 1 draws clouds into streaks along x
    Colour cloudLight{1, 1, 1}, cloudShade{0.7, 0.72, 0.78};
    Colour haze; // the colour distant land fades into
    Skyline farShape = Skyline::Hills;
    double farBase = 0.03, farAmp = 0.08; // skyline elevation in radians
    Colour farLand;
    Skyline nearShape = Skyline::Hills;
    double nearBase = 0.01, nearAmp = 0.03;
    Colour nearLand;
    bool snowCaps = false;
};

// The six faces in the game's order: +x, -x, +y, -y, +z, -z.
constexpr int SKY_FACE_COUNT = 6;

// Face image of size × size texels, row 0 at the face's t = 0 edge.
Formats::RgbImage paintSkyFace(const SkyStyle& style, int face, int size);

} // namespace Tools::MakeData
