// The three sceneries of the game: a green meadow, a desert canyon and snowy highlands.
#include <cmath>

#include "tools/makedata/Scenery.h"

namespace Tools::MakeData {

namespace {

// 0 in the middle of the field, about 1 at its edge: a rounded square, its outline bent by
// noise so the hills around the field don't follow a straight line.
double edgeDistance(const Noise& noise, double x, double y, double extent) {
    // The absolute values make the outline symmetric and keep the sum of cubes from going
    // negative, for which the fractional std::pow would give NaN.
    const double u = std::fabs(x) / (extent / 2), v = std::fabs(y) / (extent / 2);
    // Cubes instead of squares push a circle out towards a square: u = 1, v = 0 gives 1, and the
    // corner u = v = 1 gives about 1.26. The noise can take the result slightly below 0 in the
    // middle.
    return std::pow(std::pow(u, 3) + std::pow(v, 3), 1.0 / 3) +
           0.12 * noise.fbm(x / 12 + 300, y / 12 - 300, 3);
}

// A little per-texel randomness, the same for the same point.
double hash01(double x, double y) {
    // The large factor moves the fast-changing digits of the sine into the fraction. Subtracting
    // the floor also works for negative values: -2.3 gives 0.7.
    const double v = std::sin(x * 127.1 + y * 311.7) * 43758.5453;
    return v - std::floor(v);
}

// Rolling grassland that rises towards the edge. Its colours are painted in layers, each mixed
// over the ones before, so the order of the statements decides what covers what.
class Meadow : public Scenery {
public:
    Meadow() : Scenery("Meadow", 1001, 7.0, 0.0, -8.0, 0.0) {}

    Colour groundColour(const GroundSample& g) const override {
        const double x = g.x, y = g.y;
        const double patches = clamp01(0.5 + 1.3 * noise_.fbm(x / 9, y / 9, 4));
        Colour c = mix(rgb(52, 96, 34), rgb(104, 142, 58), patches);
        c = c * (1.0 + 0.12 * noise_.fbm(x / 40 - 70, y / 40, 3));
        const double dry = smoothstep(0.15, 0.45, noise_.fbm(x / 25 + 100, y / 25, 3));
        c = mix(c, rgb(146, 148, 72), 0.6 * dry);
        c = c * (1.0 + 0.07 * detail_.at(x * 3.1, y * 3.1));
        // Bare earth where the hills are steep.
        c = mix(c, rgb(122, 102, 72), smoothstep(0.12, 0.3, g.slope));
        // A mown lawn on the court, striped along its length, worn where players stand.
        const Vec3 f = forward();
        // A cross product with the forward direction: constant along the court and growing
        // sideways. The sine changes sign every 1.5 of it, which makes the light and dark stripes
        // alternate.
        const double across = g.x * f.y - g.y * f.x;
        const double stripe = std::sin(across * PI / 1.5) > 0 ? 1.05 : 0.95;
        c = mix(c, rgb(92, 132, 56) * stripe, 0.8 * g.court);
        c = mix(c, rgb(150, 118, 82), 0.85 * g.nearThrower);
        // Wild flowers off the court.
        const double h = hash01(x, y);
        // About six points in a thousand pass 0.994; half of these also pass 0.997 and turn yellow
        // instead of white.
        if (g.court < 0.3 && g.slope < 0.1 && h > 0.994)
            c = h > 0.997 ? rgb(235, 230, 120) : rgb(230, 230, 236);
        // Multiplied in last so that it acts on the finished colour, flowers and worn ground
        // included.
        return c * relief(g);
    }

    SkyStyle sky() const override {
        SkyStyle s;
        s.seed = seed() + 1;
        s.zenith = rgb(46, 98, 186);
        s.horizon = rgb(176, 204, 232);
        s.sun = normalize(Vec3{-0.45, 0.35, 0.82});
        s.sunColour = rgb(255, 246, 220);
        s.glow = 0.9;
        s.cloudCover = 0.42;
        s.haze = rgb(170, 192, 210);
        s.farShape = Skyline::Hills;
        s.farBase = 0.02;
        s.farAmp = 0.09;
        s.farLand = rgb(104, 132, 142);
        s.nearBase = 0.008;
        s.nearAmp = 0.035;
        s.nearLand = rgb(64, 98, 52);
        return s;
    }

    std::vector<PropKind> propKinds() const override {
        return {{"Levels/Tree.3ds", 16, 0.9, 1.4, 5.0}, {"Levels/Rock.3ds", 6, 0.5, 1.0, 3.0}};
    }

    Colour dustColour() const override { return {169, 139, 81}; }

protected:
    double rawHeight(double x, double y) const override {
        const double base =
            1.6 + 1.0 * noise_.fbm(x / 22, y / 22, 4) + 0.25 * noise_.fbm(x / 6, y / 6, 3);
        // Zero up to a distance of 0.55, so the middle keeps the gentle base height; from 1 on the
        // ground is raised by 2.6, give or take 1.4.
        const double edge = smoothstep(0.55, 1.0, edgeDistance(noise_, x, y, extent()));
        return base + edge * (2.6 + 1.4 * noise_.fbm(x / 15 + 50, y / 15, 4));
    }
};

// A sandy floor between stepped rock plateaus. rawHeight() makes the cliffs, and groundColour()
// picks out rock and flat tops by slope and height, so a change to the steps may need new
// thresholds there.
class Canyon : public Scenery {
public:
    Canyon() : Scenery("Canyon", 2002, 12.0, 5.0, -8.0, 30.0) {}

    Colour groundColour(const GroundSample& g) const override {
        const double x = g.x, y = g.y;
        Colour sand =
            mix(rgb(206, 160, 108), rgb(224, 184, 130), 0.5 + 0.5 * noise_.fbm(x / 11, y / 11, 4));
        // Wind ripples across the sand.
        sand = sand *
               (1.0 + 0.04 * std::sin((x * 0.8 + y * 0.5) * 2.2 + 3 * detail_.at(x / 3, y / 3)));
        // Rock strata where the ground is steep, in bands by height.
        const double band = std::fmod(g.height / 0.9 + 0.4 * noise_.at(x / 8, y / 8) + 10.0, 3.0);
        // Each band is 0.9 high and the three repeat every 2.7. Height 2.9 without noise gives
        // 3.22 + 10 = 13.22, so band is 1.22, the second colour. The added 10 keeps the value
        // positive for ground somewhat below zero, where fmod would return a negative band.
        const Colour strata = band < 1   ? rgb(176, 92, 58)
                              : band < 2 ? rgb(198, 126, 82)
                                         : rgb(150, 82, 56);
        Colour c = mix(sand, strata * (1.0 + 0.1 * detail_.at(x * 2, y * 2)),
                       smoothstep(0.08, 0.22, g.slope));
        // Dark desert varnish on the high flat tops.
        c = mix(c, rgb(160, 104, 70),
                0.6 * smoothstep(6.0, 7.5, g.height) * (1 - smoothstep(0.05, 0.15, g.slope)));
        c = mix(c, rgb(216, 182, 140), 0.3 * g.court);
        c = mix(c, rgb(170, 120, 84), 0.8 * g.nearThrower);
        const double h = hash01(x, y);
        if (g.court < 0.2 && g.slope < 0.08 && h > 0.996)
            c = rgb(104, 112, 74);
        return c * relief(g);
    }

    SkyStyle sky() const override {
        SkyStyle s;
        s.seed = seed() + 1;
        s.zenith = rgb(54, 104, 182);
        s.horizon = rgb(236, 196, 156);
        s.sun = normalize(Vec3{0.75, 0.45, 0.32});
        s.sunColour = rgb(255, 224, 176);
        s.glow = 1.0;
        s.cloudCover = 0.3;
        s.cloudSoftness = 0.2;
        s.cloudStretch = 3.0;
        s.cloudLight = rgb(255, 240, 228);
        s.cloudShade = rgb(196, 170, 170);
        s.haze = rgb(222, 184, 150);
        s.farShape = Skyline::Mesas;
        s.farBase = 0.015;
        s.farAmp = 0.17;
        s.farLand = rgb(186, 122, 92);
        s.nearShape = Skyline::Mesas;
        s.nearBase = 0.006;
        s.nearAmp = 0.03;
        s.nearLand = rgb(164, 100, 66);
        return s;
    }

    std::vector<PropKind> propKinds() const override {
        return {{"Levels/RedRock.3ds", 18, 0.6, 1.9, 3.5}};
    }

    Colour dustColour() const override { return {196, 152, 102}; }
    bool hasPitColour() const override { return true; }
    Colour pitColour() const override { return {160, 96, 58}; }
    std::vector<std::pair<double, double>> pitBorder() const override {
        // A rounded rectangle of 2.2 by 6, counter-clockwise.
        std::vector<std::pair<double, double>> border;
        const double hx = 1.1, hy = 3.0, r = 0.45;
        // Centres of the corner arcs, set in by r from the outline and listed quadrant by
        // quadrant, so that the arcs follow on from each other.
        const double centres[4][2] = {
            {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}, {hx - r, -hy + r}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= 3; ++i) {
                // Four points per corner, 16 in all. Corner 1 with i = 3 gives 180 degrees and the
                // point (-1.1, 2.55); corner 2 starts at (-1.1, -2.55), and the step between them
                // is the straight side.
                const double a = (corner * 90.0 + i * 30.0) * PI / 180.0;
                border.emplace_back(centres[corner][0] + r * std::cos(a),
                                    centres[corner][1] + r * std::sin(a));
            }
        return border;
    }
    std::string skyExtension() const override { return ".tga"; }

protected:
    double rawHeight(double x, double y) const override {
        const double dunes =
            1.4 + 0.7 * noise_.fbm(x / 18, y / 18, 4) + 0.35 * noise_.ridged(x / 7, y / 9, 3);
        const double edge = smoothstep(0.45, 1.0, edgeDistance(noise_, x, y, extent()));
        // Decides where rock stands. In the middle the noise must pass 0.24 for m to reach the
        // first threshold of 0.04, while at the full edge -0.31 is enough, so plateaus gather
        // around the field.
        const double m = noise_.fbm(x / 20 + 200, y / 20, 4) + 0.55 * edge - 0.2;
        // The narrow range turns a small change of m into a rise of 4.5, which makes a cliff.
        const double lower = smoothstep(0.04, 0.10, m);
        // Begins only once the lower step is complete, even with the noise shifting it by about
        // 0.1, so the second terrace stands on the first and together they add 8.
        const double upper = smoothstep(0.22, 0.28, m + 0.1 * noise_.at(x / 6, y / 6));
        return dunes + lower * 4.5 + upper * 3.5;
    }
};

// Grassland ringed by ridged peaks. Ground cover, rock and snow go on in that order, so snow can
// lie on rock.
class Highlands : public Scenery {
public:
    Highlands() : Scenery("Highlands", 3003, 16.0, -3.0, -9.0, -20.0) {}

    Colour groundColour(const GroundSample& g) const override {
        const double x = g.x, y = g.y;
        Colour c =
            mix(rgb(78, 106, 52), rgb(112, 122, 66), 0.5 + 0.5 * noise_.fbm(x / 8, y / 8, 4));
        c = mix(c, rgb(108, 84, 90),
                0.7 * smoothstep(0.2, 0.45, noise_.fbm(x / 14 + 40, y / 14 - 40, 4)) *
                    (1 - g.court));
        c = c * (1.0 + 0.08 * detail_.at(x * 3.3, y * 3.3));
        // Either cause is enough for bare rock: a steep slope or great height.
        const double rock =
            std::max(smoothstep(0.15, 0.32, g.slope), smoothstep(8.5, 10.5, g.height));
        c = mix(c, rgb(120, 118, 112) * (1.0 + 0.12 * detail_.fbm(x * 1.5, y * 1.5, 3)), rock);
        const double snowLine = 11.0 + 1.5 * noise_.fbm(x / 7, y / 7, 3);
        // Snow sets in over 0.6 of height above a line that wavers between about 9.5 and 12.5.
        // Steep ground sheds it: none is left from a slope of 0.6 on.
        c = mix(c, rgb(236, 240, 248),
                smoothstep(snowLine, snowLine + 0.6, g.height) *
                    (1 - smoothstep(0.45, 0.6, g.slope)));
        c = mix(c, rgb(120, 130, 72), 0.3 * g.court);
        c = mix(c, rgb(128, 108, 86), 0.8 * g.nearThrower);
        return c * relief(g);
    }

    SkyStyle sky() const override {
        SkyStyle s;
        s.seed = seed() + 1;
        s.zenith = rgb(76, 108, 160);
        s.horizon = rgb(188, 198, 210);
        s.sun = normalize(Vec3{0.3, -0.6, 0.62});
        s.sunColour = rgb(255, 248, 232);
        s.glow = 0.7;
        s.cloudCover = 0.58;
        s.cloudSoftness = 0.3;
        s.cloudShade = rgb(150, 156, 170);
        s.haze = rgb(176, 186, 198);
        s.farShape = Skyline::Peaks;
        s.farBase = 0.03;
        s.farAmp = 0.3;
        s.farLand = rgb(100, 110, 128);
        s.snowCaps = true;
        s.nearShape = Skyline::Hills;
        s.nearBase = 0.01;
        s.nearAmp = 0.04;
        s.nearLand = rgb(58, 78, 56);
        return s;
    }

    std::vector<PropKind> propKinds() const override {
        return {{"Levels/Pine.3ds", 14, 0.8, 1.3, 4.0}, {"Levels/Rock.3ds", 10, 0.6, 1.4, 3.0}};
    }

    Colour dustColour() const override { return {128, 112, 92}; }
    bool hasPitColour() const override { return true; }
    Colour pitColour() const override { return {176, 142, 96}; }
    std::vector<std::pair<double, double>> pitBorder() const override {
        // An octagon stretched to 2.4 by 6.4, counter-clockwise.
        std::vector<std::pair<double, double>> border;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts flat sides, not corners, across the axes. The radii
            // therefore exceed the half-sizes: 1.3 * cos(22.5°) is 1.2 and 3.46 * sin(67.5°) is
            // 3.2.
            const double a = (22.5 + 45.0 * i) * PI / 180.0;
            border.emplace_back(1.3 * std::cos(a), 3.46 * std::sin(a));
        }
        return border;
    }
    bool skyUsesLetterSuffixes() const override { return true; }
    double skyOffsetPercent() const override { return 5; }
    bool listsHorseshoes() const override { return true; }

protected:
    double rawHeight(double x, double y) const override {
        const double base = 2.2 + 1.3 * noise_.fbm(x / 20, y / 20, 5);
        const double edge = smoothstep(0.42, 1.0, edgeDistance(noise_, x, y, extent()));
        // The power lowers valleys more than crests: 0.25 becomes 0.125, 0.81 becomes 0.73. It
        // needs a base that isn't negative, which ridged() ensures by summing squares. At the full
        // edge this adds between 2 and 14.
        return base + edge * (2.0 + 12.0 * std::pow(noise_.ridged(x / 16, y / 16, 5), 1.5));
    }
};

} // namespace

std::vector<std::unique_ptr<Scenery>> makeSceneries() {
    std::vector<std::unique_ptr<Scenery>> all;
    all.push_back(std::make_unique<Meadow>());
    all.push_back(std::make_unique<Canyon>());
    all.push_back(std::make_unique<Highlands>());
    // Done on finished objects: a virtual call made while the Scenery constructor runs would not
    // reach the overrides of the derived classes. Callers own the sceneries and get them already
    // prepared.
    for (auto& s : all)
        s->prepare();
    return all;
}

} // namespace Tools::MakeData
