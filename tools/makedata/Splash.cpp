#include "tools/makedata/Splash.h"

#include <cmath>
#include <functional>

#include "tools/makedata/Colour.h"
#include "tools/makedata/Noise.h"
#include "tools/makedata/PixelFont.h"
#include "tools/makedata/Vec.h"

namespace Tools::MakeData {

namespace {

// A picture painted top row first, as one looks at it; stored bottom row first.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    void each(const std::function<Colour(double x, double y, Colour under)>& paint) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                at(x, y) = paint(x + 0.5, y + 0.5, at(x, y));
    }

    // Text in the pixel font, its top-left corner at (left, top), `cell` pixels per font cell,
    // with an outline `outlineCells` wide and a soft shadow.
    void text(const std::string& s, double left, double top, double cell, Colour topColour,
              Colour bottomColour, Colour outline, double outlineCells, double shadowOffset) {
        const double w = PixelFont::textColumns(s) * cell, h = PixelFont::ROWS * cell;
        const double margin = (outlineCells + 1.5) * cell + shadowOffset;
        const double pixel = 1.0 / cell;
        each([&](double x, double y, Colour under) {
            if (x < left - margin || x > left + w + margin || y < top - margin ||
                y > top + h + margin)
                return under;
            const double gx = (x - left) / cell, gy = (y - top) / cell;
            const double ds =
                PixelFont::distance(s, gx - shadowOffset / cell, gy - shadowOffset / cell);
            Colour c =
                mix(under, under * 0.3, 0.75 * (1 - smoothstep(0.0, outlineCells + 0.8, ds)));
            const double d = PixelFont::distance(s, gx, gy);
            c = mix(c, outline, clamp01((outlineCells - d) / pixel + 0.5));
            // The fill: the lit cells with their corners rounded off by a blur of a quarter cell.
            const double cover = PixelFont::coverage(s, gx, gy, 0.3);
            const double fillAlpha = smoothstep(0.5 - 0.6 * pixel, 0.5 + 0.6 * pixel, cover);
            const Colour fill = mix(topColour, bottomColour, clamp01((y - top) / h));
            return mix(c, fill, fillAlpha);
        });
    }

    Formats::RgbImage toImage() const {
        Formats::RgbImage image(width_, height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                image.at(x, height_ - 1 - y) =
                    toRgb(pixels_[static_cast<std::size_t>(y) * width_ + x]);
        return image;
    }

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

double coverage(double distance) { return clamp01(0.5 - distance); }

// Nearest palette entry for every pixel.
Formats::IndexedImage quantise(const Formats::RgbImage& image,
                               const std::vector<Formats::Rgb>& palette) {
    Formats::IndexedImage out{Formats::Raster<std::uint8_t>(image.width(), image.height()),
                              palette};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Formats::Rgb p = image.at(x, y);
            int best = 0, bestDistance = 1 << 30;
            for (std::size_t i = 0; i < palette.size(); ++i) {
                const int dr = p.r - palette[i].r, dg = p.g - palette[i].g, db = p.b - palette[i].b;
                const int d = 2 * dr * dr + 4 * dg * dg + db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            out.indices.at(x, y) = static_cast<std::uint8_t>(best);
        }
    return out;
}

void addRamp(std::vector<Formats::Rgb>& palette, Colour from, Colour to, int count) {
    for (int i = 0; i < count; ++i)
        palette.push_back(toRgb(mix(from, to, static_cast<double>(i) / (count - 1))));
}

} // namespace

Formats::IndexedImage makeMakerSplash() {
    Canvas canvas(450, 300);
    const Colour navy = rgb(22, 40, 78), night = rgb(2, 4, 12);
    const Colour goldDark = rgb(70, 44, 10), goldLight = rgb(255, 222, 132);
    canvas.each([&](double x, double y, Colour) {
        const double r = std::hypot((x - 225) / 260, (y - 120) / 200);
        return mix(navy, night, smoothstep(0.0, 1.0, r));
    });
    // The emblem: a gold ring around a horseshoe standing on its toe.
    const double cx = 225, cy = 104;
    canvas.each([&](double x, double y, Colour under) {
        const double r = std::hypot(x - cx, y - cy);
        const double ring = std::fabs(r - 62) - 5;
        // The shoe: a U of bar width 12 opening upwards, arms from the centre to 30 above it,
        // with three nail holes down each side.
        const double ux = x - cx, uy = y - cy;
        double shoe;
        if (uy > 0)
            shoe = std::fabs(std::hypot(ux, uy) - 28) - 6.5;
        else
            shoe = std::max(std::fabs(std::fabs(ux) - 28) - 6.0 - 0.04 * -uy, -uy - 32);
        for (int side = -1; side <= 1; side += 2)
            for (double a : {0.35, 1.0, 1.6}) {
                const double hx = side * 28 * std::cos(a), hy = 28 * std::sin(a) - 4;
                shoe = std::max(shoe, 2.2 - std::hypot(ux - hx, uy - hy));
            }
        const double d = std::min(ring, shoe);
        const double light = 0.55 + 0.45 * clamp01((cy + 70 - y) / 140);
        return mix(under, mix(goldDark, goldLight, light), coverage(d));
    });
    canvas.text("MORVANE", 225 - PixelFont::textColumns("MORVANE") * 7.0 / 2, 196, 7.0,
                rgb(250, 250, 255), rgb(170, 176, 196), rgb(6, 8, 20), 0.25, 3);
    canvas.text("PRESENTS", 225 - PixelFont::textColumns("PRESENTS") * 3.0 / 2, 262, 3.0,
                rgb(190, 160, 100), rgb(150, 120, 70), rgb(6, 8, 20), 0.2, 1);

    std::vector<Formats::Rgb> palette;
    addRamp(palette, night, rgb(40, 66, 120), 96);
    addRamp(palette, rgb(20, 14, 8), goldLight * 1.02, 80);
    addRamp(palette, rgb(30, 30, 40), rgb(255, 255, 255), 80);
    return quantise(canvas.toImage(), palette);
}

Formats::RgbImage makeTitleSplash() {
    Canvas canvas(510, 382);
    const double W = canvas.width(), H = canvas.height();
    const double horizon = 0.64 * H;
    const Noise noise(5150);
    const Vec3 sun{0.74 * W, 0.56 * H, 0};

    canvas.each([&](double x, double y, Colour) {
        // Evening sky: deep blue above, warm at the horizon, a low sun with its halo.
        const double t = clamp01(y / horizon);
        Colour c = mix(rgb(26, 46, 104), rgb(244, 170, 96), std::pow(t, 1.6));
        const double toSun = std::hypot(x - sun.x, (y - sun.y) * 1.3);
        c = c + rgb(255, 190, 110) * (0.55 * std::exp(-toSun / 60.0));
        c = mix(c, rgb(255, 244, 210), coverage(toSun - 24));
        // Streaks of cloud lit from below.
        const double streak = noise.fbm(x / 140, y / 18, 5);
        c = mix(c, rgb(250, 150, 110),
                0.5 * smoothstep(0.15, 0.45, streak) * smoothstep(0.15, 0.5, t));
        return c;
    });
    auto ridge = [&](double x, double base, double amp, double scale, double offset) {
        return base - amp * (0.5 + 0.5 * noise.fbm(x / scale + offset, offset, 4));
    };
    canvas.each([&](double x, double y, Colour under) {
        const double far = ridge(x, horizon + 4, 46, 120, 3.0);
        const double near = ridge(x, horizon + 30, 34, 80, 9.0);
        if (y > near) {
            // Grass, darker towards the viewer, with a little texture.
            const double t = clamp01((y - near) / (H - near));
            Colour g = mix(rgb(66, 98, 44), rgb(22, 40, 20), std::pow(t, 0.8));
            g = g * (1.0 + 0.12 * noise.at(x / 3, y / 2));
            return mix(under, g, coverage(near - y));
        }
        if (y > far)
            return mix(under, mix(rgb(106, 86, 118), rgb(150, 116, 128), clamp01((y - far) / 40)),
                       coverage(far - y));
        return under;
    });

    // The pit in the foreground: a patch of clay, the stake and a ringer around it.
    const double px = 0.3 * W, py = 0.86 * H;
    canvas.each([&](double x, double y, Colour under) {
        const double e = std::hypot((x - px) / 92, (y - py) / 22) - 1;
        return mix(under, rgb(150, 104, 60) * (1.0 + 0.1 * noise.at(x / 4, y / 4)),
                   coverage(e * 20));
    });
    // A ringer: a shoe lying flat round the stake's foot, seen at a low angle, its heels
    // pointing away behind the stake. The half behind the stake is drawn before it.
    auto ringer = [&](bool front) {
        canvas.each([&](double x, double y, Colour under) {
            const double ex = (x - px) / 40, ey = (y - (py - 2)) / 11;
            if ((ey > 0) != front)
                return under;
            const double r = std::hypot(ex, ey);
            const double angle = std::atan2(ey, ex); // -pi/2 is straight behind the stake
            const double gap = std::fabs(angle + PI / 2);
            const double width = 0.2 + 0.06 * std::sin(std::max(0.0, angle));
            double d = (std::fabs(r - 1.0) - width) * 11;
            d = std::max(d, (0.42 - gap) * 30); // the opening between the heels
            const Colour steel =
                mix(rgb(96, 100, 108), rgb(222, 226, 232), clamp01(0.55 - 0.5 * ey));
            const Colour paint = rgb(190, 34, 26) * (0.75 + 0.35 * clamp01(0.5 - 0.5 * ey));
            // Painted on top, bare steel on the rim nearest the viewer.
            const double rim = smoothstep(1.0, 1.0 + width, r) * (ey > 0 ? 1.0 : 0.0);
            return mix(under, mix(paint, steel, 0.7 * rim + 0.15), coverage(d));
        });
    };
    ringer(false);
    canvas.each([&](double x, double y, Colour under) {
        const double top = py - 96;
        const double d = std::max(std::fabs(x - px) - 4, std::max(top - y, y - py));
        const double grain = 0.12 * std::sin(x * 1.7 + 3 * noise.at(y / 9, x / 3));
        Colour wood = rgb(130, 90, 56) * (1.0 + grain + 0.3 * clamp01((px - x) / 4));
        return mix(under, wood, coverage(d));
    });
    ringer(true);

    canvas.text("VANTOR", (W - PixelFont::textColumns("VANTOR") * 12.0) / 2, 44, 12.0,
                rgb(255, 232, 140), rgb(214, 122, 34), rgb(52, 22, 8), 0.3, 6);
    canvas.text("HORSESHOES", (W - PixelFont::textColumns("HORSESHOES") * 4.0) / 2, 144, 4.0,
                rgb(255, 255, 255), rgb(220, 226, 240), rgb(30, 24, 40), 0.3, 2);
    return canvas.toImage();
}

} // namespace Tools::MakeData
