/*
 * Turns a subclass's raw terrain into a playable field: it levels a court into the ground,
 * describes ground points for the painter and scatters props. prepare() has to run first, because
 * height() blends towards the courtLevel_ it stores and relief() lights the ground from its sun_.
 * From there height() feeds sample(), and props() uses sample() and distanceToCourt() to reject
 * unsuitable places.
 */
#include "tools/makedata/Scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/makedata/Random.h"

namespace Tools::MakeData {

Scenery::Scenery(std::string name, std::uint64_t seed, double heightScale, double cameraX,
                 double cameraY, double facing)
    : noise_(seed), detail_(seed * 7919 + 11), name_(std::move(name)), seed_(seed),
      heightScale_(heightScale), cameraX_(cameraX), cameraY_(cameraY), facing_(facing) {}

void Scenery::prepare() {
    // This cannot move into the constructor: rawHeight() and sky() are pure virtual and need the
    // derived object. The court takes the raw height halfway between camera and pit.
    const Vec3 p = pitCentre();
    courtLevel_ = rawHeight((cameraX_ + p.x) / 2, (cameraY_ + p.y) / 2);
    sun_ = sky().sun;
}

Vec3 Scenery::forward() const {
    const double a = facing_ * PI / 180.0;
    return {-std::sin(a), std::cos(a), 0};
}

Vec3 Scenery::pitCentre() const {
    return Vec3{cameraX_, cameraY_, 0} + forward() * throwDistance();
}

double Scenery::distanceToCourt(double x, double y) const {
    // The court runs from behind the thrower to behind the pit.
    const Vec3 f = forward();
    const Vec3 a = Vec3{cameraX_, cameraY_, 0} - f * 5.0;
    const Vec3 b = pitCentre() + f * 6.0;
    const Vec3 p{x, y, 0};
    const Vec3 ab = b - a;
    // Clamping t to 0..1 measures points past either end from the end point itself, so the court
    // is a strip with round ends.
    const double t = std::max(0.0, std::min(1.0, dot(p - a, ab) / dot(ab, ab)));
    return length(p - (a + ab * t));
}

double Scenery::courtWeight(double x, double y) const {
    return 1.0 - smoothstep(4.5, 13.5, distanceToCourt(x, y));
}

double Scenery::height(double x, double y) const {
    const double raw = rawHeight(x, y);
    const double h = raw + (courtLevel_ - raw) * courtWeight(x, y);
    return std::max(0.0, std::min(heightScale_, h));
}

GroundSample Scenery::sample(double x, double y) const {
    const double e = 0.2;
    const double dx = (height(x + e, y) - height(x - e, y)) / (2 * e);
    const double dy = (height(x, y + e) - height(x, y - e)) / (2 * e);
    return sample(x, y, height(x, y), dx, dy);
}

GroundSample Scenery::sample(double x, double y, double height, double slopeX,
                             double slopeY) const {
    GroundSample g;
    g.x = x;
    g.y = y;
    g.height = height;
    g.normal = normalize(Vec3{-slopeX, -slopeY, 1});
    g.slope = 1.0 - g.normal.z;
    g.court = courtWeight(x, y);
    const Vec3 spot = Vec3{cameraX_, cameraY_, 0} + forward() * 2.5;
    g.nearThrower = 1.0 - smoothstep(0.9, 1.6, length(Vec3{x, y, 0} - spot));
    return g;
}

double Scenery::relief(const GroundSample& g) const {
    // On flat ground the dot product equals sun_.z, so the bracket vanishes and the result is 1.
    return 1.0 + 0.55 * (dot(g.normal, sun_) - sun_.z);
}

std::vector<Prop> Scenery::props() const {
    std::vector<Prop> placed;
    // Rejected attempts consume draws too, so changing a test, a count or the order of kinds moves
    // the props that follow.
    Random random(seed_ * 2654435761u + 5);
    const double half = extent() / 2 - 5;
    for (const PropKind& kind : propKinds()) {
        int made = 0;
        // The attempt limit ends the search on a crowded field, which can leave fewer than
        // kind.count props.
        for (int attempt = 0; attempt < 4000 && made < kind.count; ++attempt) {
            const double x = random.range(-half, half), y = random.range(-half, half);
            if (distanceToCourt(x, y) < 12.0)
                continue;
            // Nothing between the thrower and the far hills straight ahead of the view.
            const Vec3 rel = Vec3{x - cameraX_, y - cameraY_, 0};
            const double ahead = dot(rel, forward());
            const double aside = std::fabs(rel.x * forward().y - rel.y * forward().x);
            // The clear wedge widens with distance: 20 m ahead it reaches 0.35 * 20 + 6 = 13 m to
            // either side.
            if (ahead > 0 && aside < 0.35 * ahead + 6)
                continue;
            if (sample(x, y).slope > 0.25)
                continue;
            bool crowded = false;
            for (const Prop& p : placed)
                crowded = crowded || std::hypot(p.x - x, p.y - y) < kind.spacing;
            if (crowded)
                continue;
            placed.push_back(Prop{kind.model, x, y, random.range(0, 360),
                                  random.range(kind.minScale, kind.maxScale)});
            ++made;
        }
    }
    return placed;
}

} // namespace Tools::MakeData
