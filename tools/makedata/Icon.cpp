#include "tools/makedata/Icon.h"

#include <cmath>

#include "tools/makedata/Colour.h"

namespace Tools::MakeData {

Formats::RgbImage makeIcon() {
    Formats::RgbImage image(ICON_SIZE, ICON_SIZE);
    const double c = ICON_SIZE / 2.0;
    const Colour badgeInner = rgb(36, 58, 104), badgeOuter = rgb(10, 16, 34);
    const Colour redDark = rgb(96, 14, 10), redLight = rgb(226, 64, 48);
    for (int row = 0; row < ICON_SIZE; ++row)
        for (int x = 0; x < ICON_SIZE; ++x) {
            // Painted top row first; a BMP stores the bottom row first.
            const double px = x + 0.5, py = row + 0.5;
            const double r = std::hypot(px - c, py - c);
            if (r > c - 0.5) {
                image.at(x, ICON_SIZE - 1 - row) = {255, 0, 255};
                continue;
            }
            Colour colour = mix(badgeInner, badgeOuter, smoothstep(0.0, c, r));
            // The shoe: a U of bar width 7 opening upwards, its arms reaching 12 above the
            // centre of its toe, with two nail holes down each side.
            const double ux = px - c, uy = py - (c + 2);
            double shoe;
            if (uy > 0)
                shoe = std::fabs(std::hypot(ux, uy) - 12.5) - 3.5;
            else
                shoe = std::max(std::fabs(std::fabs(ux) - 12.5) - 3.5 - 0.05 * -uy, -uy - 14);
            for (int side = -1; side <= 1; side += 2)
                for (double a : {0.45, 1.25}) {
                    const double hx = side * 12.5 * std::cos(a), hy = 12.5 * std::sin(a) - 2;
                    shoe = std::max(shoe, 1.1 - std::hypot(ux - hx, uy - hy));
                }
            const double light = clamp01((c + 14 - py) / 28);
            const Colour metal = mix(redDark, redLight, 0.35 + 0.65 * light);
            colour = mix(colour, metal, clamp01(0.5 - shoe));
            image.at(x, ICON_SIZE - 1 - row) = toRgb(colour);
        }
    return image;
}

} // namespace Tools::MakeData
