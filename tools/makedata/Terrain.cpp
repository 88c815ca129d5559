/*
 * Turns a scenery's terrain functions into images, and builds one tileable grain texture that
 * needs no scenery. The height map samples grid points that include both edges of the field, while
 * the colour map samples texel centres, so equal indices in the two name slightly different
 * places. Both walk y upwards from row 0 and centre the field on the origin.
 */
#include "tools/makedata/Terrain.h"

#include <cmath>
#include <vector>

namespace Tools::MakeData {

Formats::GreyImage makeHeightMap(const Scenery& scenery) {
    const int n = scenery.heightSamples();
    const double size = scenery.extent();
    Formats::GreyImage image(n, n);
    for (int row = 0; row < n; ++row) {
        // Dividing by n - 1 puts the first sample on one edge and the last on the opposite one, so
        // n must be at least 2.
        const double y = -size / 2 + size * row / (n - 1);
        for (int col = 0; col < n; ++col) {
            const double x = -size / 2 + size * col / (n - 1);
            const double v = scenery.height(x, y) / scenery.heightScale();
            // Clamping first keeps the cast in range: heights below zero or above the scale
            // flatten to 0 or 65535. Half the scale gives 32767.5, stored as 32768.
            image.at(col, row) = static_cast<std::uint16_t>(std::lround(clamp01(v) * 65535.0));
        }
    }
    return image;
}

Formats::RgbImage makeColourMap(const Scenery& scenery) {
    const int n = scenery.colourMapSize();
    const double size = scenery.extent();
    const double cell = size / n;
    // Heights at the texel centres with a border of one, so each texel's slope comes from its
    // neighbours without evaluating the terrain again.
    const int m = n + 2;
    std::vector<double> heights(static_cast<std::size_t>(m) * m);
    // Index 0 is the border, half a cell outside the field, so the scenery is asked for heights
    // just beyond its edge.
    for (int row = 0; row < m; ++row)
        for (int col = 0; col < m; ++col)
            heights[static_cast<std::size_t>(row) * m + col] =
                scenery.height(-size / 2 + (col - 0.5) * cell, -size / 2 + (row - 0.5) * cell);
    // Takes texel indices from -1 to n; the added 1 skips the border.
    auto h = [&](int col, int row) {
        return heights[static_cast<std::size_t>(row + 1) * m + col + 1];
    };
    Formats::RgbImage image(n, n);
    for (int row = 0; row < n; ++row) {
        const double y = -size / 2 + (row + 0.5) * cell;
        for (int col = 0; col < n; ++col) {
            const double x = -size / 2 + (col + 0.5) * cell;
            // A central difference: the two neighbours lie two cells apart.
            const double dx = (h(col + 1, row) - h(col - 1, row)) / (2 * cell);
            const double dy = (h(col, row + 1) - h(col, row - 1)) / (2 * cell);
            image.at(col, row) =
                toRgb(scenery.groundColour(scenery.sample(x, y, h(col, row), dx, dy)));
        }
    }
    return image;
}

Formats::IndexedImage makeDetailMap() {
    constexpr int size = 256;
    // A grey ramp from 170 to 255 as the palette; the grain picks from it.
    Formats::IndexedImage image{Formats::Raster<std::uint8_t>(size, size), {}};
    for (int i = 0; i < 256; ++i) {
        // Adding 127 rounds to nearest, so the grey rises one step per three entries: 1 gives 170,
        // 2 to 4 give 171, 255 gives 255.
        const std::uint8_t v = static_cast<std::uint8_t>(170 + (85 * i + 127) / 255);
        image.palette.push_back(Formats::Rgb{v, v, v});
    }
    const Noise grain(4242), blotch(4343);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Periodic over the tile, so neighbouring cells meet without a seam: the noise is
            // sampled on a torus.
            const double u = 2 * PI * x / size, v = 2 * PI * y / size;
            const double fine =
                grain.fbm(std::cos(u) * 6, std::sin(u) * 6, std::cos(v) * 6 + std::sin(v) * 2.5, 4);
            const double coarse = blotch.fbm(std::cos(u) * 1.5, std::sin(u) * 1.5,
                                             std::sin(v) * 1.5 + std::cos(v) * 0.7, 3);
            // With both noises at zero, 0.72 becomes index 184, which is grey 231.
            const double value = clamp01(0.72 + 0.45 * fine + 0.2 * coarse);
            image.indices.at(x, y) = static_cast<std::uint8_t>(std::lround(value * 255));
        }
    return image;
}

} // namespace Tools::MakeData
