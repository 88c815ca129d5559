#include "tools/makedata/Models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/makedata/Colour.h"
#include "tools/makedata/Noise.h"
#include "tools/makedata/Vec.h"

namespace Tools::MakeData {

using Formats::Face3ds;
using Formats::Material3ds;
using Formats::Mesh3ds;
using Formats::Rgb;
using Formats::Scene3ds;

namespace {

// Collects vertices and faces and turns them into a 3DS mesh whose faces are grouped by
// material in file order, so that the smoothing groups line up with the faces as the game's
// importer orders them.
class MeshBuilder {
public:
    std::uint16_t vertex(Vec3 p, double u = 0, double v = 0) {
        if (positions_.size() >= 32767)
            throw std::length_error("mesh has too many vertices");
        positions_.push_back(
            {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        uvs_.push_back({static_cast<float>(u), static_cast<float>(v)});
        return static_cast<std::uint16_t>(positions_.size() - 1);
    }

    Vec3 position(std::uint16_t i) const {
        const auto& p = positions_.at(i);
        return {p.x, p.y, p.z};
    }

    // A triangle wound counter-clockwise as seen from the side `outward` points to.
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward,
                  const std::string& material, std::uint32_t smoothing) {
        const Vec3 pa = position(a), pb = position(b), pc = position(c);
        // The importer's face normal: (c - b) × (a - b).
        if (dot(cross(pc - pb, pa - pb), outward) < 0)
            std::swap(b, c);
        faces_.push_back(Face{{a, b, c, 7}, material, smoothing});
    }

    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, Vec3 outward,
              const std::string& material, std::uint32_t smoothing) {
        triangle(a, b, c, outward, material, smoothing);
        triangle(a, c, d, outward, material, smoothing);
    }

    Mesh3ds finish(bool withUvs, bool withSmoothing) const {
        std::vector<std::string> order;
        for (const Face& f : faces_)
            if (std::find(order.begin(), order.end(), f.material) == order.end())
                order.push_back(f.material);
        Mesh3ds mesh;
        mesh.positions = positions_;
        if (withUvs)
            mesh.uvs = uvs_;
        for (const std::string& material : order) {
            Formats::MaterialGroup3ds group{material, {}};
            for (const Face& f : faces_)
                if (f.material == material) {
                    group.faces.push_back(static_cast<std::uint16_t>(mesh.faces.size()));
                    mesh.faces.push_back(f.corners);
                    if (withSmoothing)
                        mesh.smoothing.push_back(f.smoothing);
                }
            mesh.groups.push_back(group);
        }
        return mesh;
    }

private:
    struct Face {
        Face3ds corners;
        std::string material;
        std::uint32_t smoothing;
    };
    std::vector<Formats::Vec3f> positions_;
    std::vector<Formats::Vec2f> uvs_;
    std::vector<Face> faces_;
};

// A local frame in centimetres for meshes of small faces: the vertices stay in metres in
// the file, the game's importer brings them into the node's space (100 times larger) and
// places the node at a scale of 0.01. Its normal generator ignores faces whose doubled area
// is below 0.001 in node units, which would leave most faces of a shoe without normals. The
// keyframer node carries the same scale, so that readers that place nodes by their tracks
// agree.
constexpr float CENTIMETRE = 0.01f;
constexpr std::array<float, 12> CENTIMETRE_FRAME{CENTIMETRE, 0, 0,          0, CENTIMETRE, 0,
                                                 0,          0, CENTIMETRE, 0, 0,          0};

Material3ds material(const std::string& name, Rgb diffuse,
                     const std::string& texture = std::string()) {
    const Rgb ambient{static_cast<std::uint8_t>(diffuse.r / 3),
                      static_cast<std::uint8_t>(diffuse.g / 3),
                      static_cast<std::uint8_t>(diffuse.b / 3)};
    return Material3ds{name, ambient, diffuse, Rgb{60, 60, 60}, texture};
}

// A keyframer node holding its object still at its rest placement.
Formats::KeyNode3ds stillNode(const std::string& name, std::uint16_t parent, Vec3 position) {
    Formats::KeyNode3ds node;
    node.name = name;
    node.parent = parent;
    node.positions.push_back({0,
                              {static_cast<float>(position.x), static_cast<float>(position.y),
                               static_cast<float>(position.z)}});
    node.rotations.push_back({0, 0.0f, {0, 0, 1}});
    return node;
}

// Unit icosphere split once: 42 vertices, 80 faces, each face wound outwards.
void icosphere(std::vector<Vec3>& vertices, std::vector<std::array<int, 3>>& faces) {
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : vertices)
        v = normalize(v);
    std::vector<std::array<int, 3>> base = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
        const auto key = std::make_pair(std::min(a, b), std::max(a, b));
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        vertices.push_back(normalize((vertices[a] + vertices[b]) * 0.5));
        middles[key] = static_cast<int>(vertices.size() - 1);
        return middles[key];
    };
    faces.clear();
    for (const auto& f : base) {
        const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        faces.push_back({f[0], ab, ca});
        faces.push_back({f[1], bc, ab});
        faces.push_back({f[2], ca, bc});
        faces.push_back({ab, bc, ca});
    }
}

// A lumpy ball: the icosphere scaled, pushed in and out by noise, moved to centre.
void addBlob(MeshBuilder& mesh, const std::string& materialName, Vec3 centre, Vec3 radii,
             double lumps, std::uint64_t seed) {
    std::vector<Vec3> unit;
    std::vector<std::array<int, 3>> faces;
    icosphere(unit, faces);
    const Noise noise(seed);
    std::vector<std::uint16_t> index;
    for (const Vec3& u : unit) {
        const double k = 1.0 + lumps * noise.fbm(u.x * 1.7, u.y * 1.7, u.z * 1.7, 3);
        index.push_back(
            mesh.vertex(centre + Vec3{u.x * radii.x, u.y * radii.y, u.z * radii.z} * k));
    }
    for (const auto& f : faces) {
        const Vec3 outward = (unit[f[0]] + unit[f[1]] + unit[f[2]]) * (1.0 / 3);
        mesh.triangle(index[f[0]], index[f[1]], index[f[2]], outward, materialName, 1);
    }
}

// A tapered many-sided tube standing on the z axis, sides smoothed, open at the bottom.
void addTrunk(MeshBuilder& mesh, const std::string& materialName, int sides, double bottom,
              double top, double rBottom, double rTop) {
    std::vector<std::uint16_t> low, high;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * PI * i / sides;
        low.push_back(mesh.vertex({rBottom * std::cos(a), rBottom * std::sin(a), bottom}));
        high.push_back(mesh.vertex({rTop * std::cos(a), rTop * std::sin(a), top}));
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const double a = 2 * PI * (i + 0.5) / sides;
        mesh.quad(low[i], low[j], high[j], high[i], {std::cos(a), std::sin(a), 0}, materialName, 1);
    }
    const std::uint16_t cap = mesh.vertex({0, 0, top});
    for (int i = 0; i < sides; ++i)
        mesh.triangle(cap, high[i], high[(i + 1) % sides], {0, 0, 1}, materialName, 2);
}

} // namespace

Scene3ds makeHorseshoe(const std::string& name, Rgb paint) {
    const std::string paintName = name + "Paint";
    const std::string steelName = "Steel";
    constexpr double thickness = 0.025, chamfer = 0.005;
    constexpr double toeWidth = 0.048, heelWidth = 0.036;
    constexpr double arcRadius = 0.15 - toeWidth / 2; // outer edge at the toe touches y = -0.15
    constexpr double heelX = 0.118, heelY = 0.15;
    constexpr double uvScale = 1.0 / 0.12;

    // The centre line, from the left heel down the arm, round the toe and up to the right heel.
    struct Station {
        Vec3 p;
        double width;
    };
    std::vector<Station> path;
    constexpr int armSteps = 4, arcSteps = 24;
    for (int i = 0; i < armSteps; ++i) {
        const double t = static_cast<double>(i) / armSteps;
        path.push_back({{-heelX + (heelX - arcRadius) * t, heelY * (1 - t), 0},
                        heelWidth + (toeWidth - heelWidth) * t});
    }
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = PI + PI * i / arcSteps;
        path.push_back({{arcRadius * std::cos(a), arcRadius * std::sin(a), 0}, toeWidth});
    }
    for (int i = 1; i <= armSteps; ++i) {
        const double t = static_cast<double>(i) / armSteps;
        path.push_back({{arcRadius + (heelX - arcRadius) * t, heelY * t, 0},
                        toeWidth + (heelWidth - toeWidth) * t});
    }

    // The cross-section, going round from the outer end of the top face: (across, z) pairs
    // with "across" along the outward side direction, scaled by half the width.
    struct ProfilePoint {
        double across, z;
        bool atEdge; // the point sits at ±(half width) rather than chamfer inside it
    };
    const ProfilePoint profile[8] = {
        {1, 0, false},          {1, -chamfer, true},     {1, -thickness + chamfer, true},
        {1, -thickness, false}, {-1, -thickness, false}, {-1, -thickness + chamfer, true},
        {-1, -chamfer, true},   {-1, 0, false}};
    auto across = [&](const ProfilePoint& pp, double halfWidth) {
        return pp.across * (pp.atEdge ? halfWidth : halfWidth - chamfer);
    };
    // Segment j runs from profile point j to j + 1; the top (7 to 0) and bottom (3 to 4) are
    // painted, the rest is bare steel.
    auto segmentMaterial = [&](int j) { return (j == 7 || j == 3) ? paintName : steelName; };
    auto segmentSmoothing = [&](int j) -> std::uint32_t { return j == 7 ? 1u : j == 3 ? 2u : 4u; };

    MeshBuilder mesh;
    std::vector<std::array<std::uint16_t, 8>> rings;
    std::vector<Vec3> tangents, sides;
    double travelled = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const Vec3 prev = path[k == 0 ? 0 : k - 1].p,
                   next = path[std::min(k + 1, path.size() - 1)].p;
        const Vec3 t = normalize(next - prev);
        const Vec3 side{t.y, -t.x, 0}; // away from the inside of the U
        if (k > 0)
            travelled += length(path[k].p - path[k - 1].p);
        tangents.push_back(t);
        sides.push_back(side);
        std::array<std::uint16_t, 8> ring{};
        double around = 0;
        for (int j = 0; j < 8; ++j) {
            const double hw = path[k].width / 2;
            if (j > 0) {
                const double du = across(profile[j], hw) - across(profile[j - 1], hw);
                around += std::hypot(du, profile[j].z - profile[j - 1].z);
            }
            const Vec3 p = path[k].p + side * across(profile[j], hw) + Vec3{0, 0, profile[j].z};
            ring[j] = mesh.vertex(p, travelled * uvScale, around * uvScale);
        }
        rings.push_back(ring);
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        for (int j = 0; j < 8; ++j) {
            const int n = (j + 1) % 8;
            const double hw = path[k].width / 2;
            const double midAcross = (across(profile[j], hw) + across(profile[n], hw)) / 2;
            const double midZ = (profile[j].z + profile[n].z) / 2 + thickness / 2;
            const Vec3 outward = sides[k] * midAcross + Vec3{0, 0, midZ};
            mesh.quad(rings[k][j], rings[k][n], rings[k + 1][n], rings[k + 1][j], outward,
                      segmentMaterial(j), segmentSmoothing(j));
        }
    // The heel ends, with their own vertices so they take flat normals and planar mapping.
    for (std::size_t k : {std::size_t{0}, path.size() - 1}) {
        const Vec3 outward = k == 0 ? tangents[k] * -1.0 : tangents[k];
        std::array<std::uint16_t, 8> cap{};
        for (int j = 0; j < 8; ++j) {
            const Vec3 p = mesh.position(rings[k][j]);
            cap[j] = mesh.vertex(p, dot(p - path[k].p, sides[k]) * uvScale, p.z * uvScale);
        }
        for (int j = 1; j < 7; ++j)
            mesh.triangle(cap[0], cap[j], cap[j + 1], outward, steelName, 8);
    }

    Scene3ds scene;
    scene.materials.push_back(material(paintName, paint));
    scene.materials.push_back(material(steelName, Rgb{214, 216, 222}, "Steel.tga"));
    Mesh3ds shoe = mesh.finish(true, true);
    shoe.matrix = CENTIMETRE_FRAME;
    scene.objects.push_back({name, {shoe}});
    scene.hasKeyframer = true;
    scene.nodes.push_back(stillNode(name, 0xFFFF, {}));
    scene.nodes.back().scale = {CENTIMETRE, CENTIMETRE, CENTIMETRE};
    return scene;
}

Scene3ds makeStake() {
    constexpr int sides = 8;
    constexpr double radius = 0.032, tipRadius = 0.018;
    constexpr double bottom = -0.15, shoulder = 0.80, top = 0.85;
    const std::string wood = "Wood";
    MeshBuilder mesh;
    // One extra column of vertices closes the texture seam.
    std::vector<std::uint16_t> low, mid, high;
    for (int i = 0; i <= sides; ++i) {
        const double a = 2 * PI * i / sides;
        const double u = static_cast<double>(i) / sides;
        low.push_back(
            mesh.vertex({radius * std::cos(a), radius * std::sin(a), bottom}, u, bottom * 2));
        mid.push_back(
            mesh.vertex({radius * std::cos(a), radius * std::sin(a), shoulder}, u, shoulder * 2));
        high.push_back(
            mesh.vertex({tipRadius * std::cos(a), tipRadius * std::sin(a), top}, u, top * 2));
    }
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * PI * (i + 0.5) / sides;
        const Vec3 out{std::cos(a), std::sin(a), 0};
        mesh.quad(low[i], low[i + 1], mid[i + 1], mid[i], out, wood, 1);
        mesh.quad(mid[i], mid[i + 1], high[i + 1], high[i], out + Vec3{0, 0, 0.6}, wood, 2);
    }
    const std::uint16_t cap = mesh.vertex({0, 0, top}, 0.5, top * 2 + 0.05);
    for (int i = 0; i < sides; ++i)
        mesh.triangle(cap, high[i], high[i + 1], {0, 0, 1}, wood, 4);

    Scene3ds scene;
    scene.materials.push_back(material(wood, Rgb{236, 226, 212}, "Wood.tga"));
    Mesh3ds stake = mesh.finish(true, true);
    stake.matrix = CENTIMETRE_FRAME;
    scene.objects.push_back({"Stake", {stake}});
    scene.hasKeyframer = true;
    scene.nodes.push_back(stillNode("Stake", 0xFFFF, {}));
    scene.nodes.back().scale = {CENTIMETRE, CENTIMETRE, CENTIMETRE};
    return scene;
}

Scene3ds makeTree() {
    constexpr double trunkTop = 2.4;
    MeshBuilder trunk;
    addTrunk(trunk, "Bark", 7, -0.2, trunkTop, 0.17, 0.09);
    MeshBuilder crown;
    addBlob(crown, "Leaves", {0, 0, 3.1}, {1.4, 1.4, 1.2}, 0.35, 11);
    addBlob(crown, "Leaves", {0.7, 0.35, 2.7}, {0.95, 0.95, 0.8}, 0.3, 12);
    addBlob(crown, "Leaves", {-0.55, -0.45, 3.55}, {0.9, 0.9, 0.8}, 0.3, 13);

    Mesh3ds crownMesh = crown.finish(false, false);
    // The crown's pivot sits on top of the trunk; its vertices stay where they are drawn.
    crownMesh.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, static_cast<float>(trunkTop)};

    Scene3ds scene;
    scene.materials.push_back(material("Bark", Rgb{104, 78, 54}));
    scene.materials.push_back(material("Leaves", Rgb{66, 116, 44}));
    scene.objects.push_back({"Trunk", {trunk.finish(false, true)}});
    scene.objects.push_back({"Crown", {crownMesh}});
    scene.hasKeyframer = true;
    scene.nodes.push_back(stillNode("Trunk", 0xFFFF, {}));
    scene.nodes.push_back(stillNode("Crown", 0, {0, 0, trunkTop}));
    return scene;
}

Scene3ds makePine() {
    MeshBuilder trunk;
    addTrunk(trunk, "Bark", 6, -0.2, 3.8, 0.14, 0.05);
    MeshBuilder needles;
    const double tiers[4][3] = {
        {0.9, 1.45, 1.7}, {1.8, 1.15, 1.5}, {2.6, 0.85, 1.4}, {3.3, 0.55, 1.3}};
    constexpr int sides = 9;
    for (const auto& tier : tiers) {
        const double base = tier[0], r = tier[1], height = tier[2];
        const std::uint16_t apex = needles.vertex({0, 0, base + height});
        const std::uint16_t under = needles.vertex({0, 0, base + 0.15});
        std::vector<std::uint16_t> rim;
        for (int i = 0; i < sides; ++i) {
            const double a = 2 * PI * i / sides;
            rim.push_back(needles.vertex({r * std::cos(a), r * std::sin(a), base}));
        }
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            const double a = 2 * PI * (i + 0.5) / sides;
            needles.triangle(apex, rim[i], rim[j], {std::cos(a), std::sin(a), r / height},
                             "Needles", 1);
            needles.triangle(under, rim[j], rim[i], {0, 0, -1}, "Needles", 2);
        }
    }
    Scene3ds scene;
    scene.materials.push_back(material("Bark", Rgb{92, 70, 50}));
    scene.materials.push_back(material("Needles", Rgb{36, 78, 46}));
    scene.objects.push_back({"Trunk", {trunk.finish(false, true)}});
    scene.objects.push_back({"Needles", {needles.finish(false, true)}});
    return scene;
}

Scene3ds makeRock(Rgb colour, std::uint64_t seed) {
    MeshBuilder mesh;
    addBlob(mesh, "Stone", {0, 0, 0.05}, {0.6, 0.45, 0.38}, 0.45, seed);
    Scene3ds scene;
    scene.materials.push_back(material("Stone", colour));
    // No smoothing groups: the game finds its own creases between the facets.
    scene.objects.push_back({"Rock", {mesh.finish(false, false)}});
    return scene;
}

Formats::RgbImage makeSteelTexture() {
    constexpr int size = 64;
    Formats::RgbImage image(size, size);
    const Noise noise(777);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = 2 * PI * x / size, v = 2 * PI * y / size;
            // Brushed along u: fine streaks across v, tileable in both directions.
            const double streak = noise.fbm(std::cos(v) * 9, std::sin(v) * 9,
                                            std::cos(u) * 0.6 + std::sin(u) * 0.4, 4);
            const double speck =
                noise.at(std::cos(u) * 20 + 40, std::sin(u) * 20, std::cos(v) * 20);
            const double g = 0.80 + 0.11 * streak + 0.03 * speck;
            image.at(x, y) = toRgb(Colour{g * 0.98, g, g * 1.03});
        }
    return image;
}

Formats::IndexedImage makeWoodTexture() {
    constexpr int size = 128, shades = 64;
    Formats::IndexedImage image{Formats::Raster<std::uint8_t>(size, size), {}};
    for (int i = 0; i < shades; ++i)
        image.palette.push_back(
            toRgb(mix(rgb(92, 60, 36), rgb(204, 160, 110), static_cast<double>(i) / (shades - 1))));
    const Noise noise(888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = 2 * PI * x / size, v = 2 * PI * y / size;
            // Grain runs along v (up the stake); the noise bends the lines.
            const double warp = noise.fbm(std::cos(u) * 2, std::sin(u) * 2, std::cos(v) * 0.8, 3);
            const double lines = 0.5 + 0.5 * std::sin(6 * u + 5.0 * warp);
            const double knots =
                noise.fbm(std::cos(u) * 5 + 10, std::sin(u) * 5, std::sin(v) * 3, 3);
            const double value = clamp01(0.25 + 0.45 * std::pow(lines, 0.6) + 0.3 * knots);
            image.indices.at(x, y) = static_cast<std::uint8_t>(std::lround(value * (shades - 1)));
        }
    return image;
}

} // namespace Tools::MakeData
