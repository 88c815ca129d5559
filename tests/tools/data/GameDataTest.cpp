// Checks of the game data the build laid out: every name a level, "Settings.xml" or a model
// gives exists with its exact spelling, images are what the renderer can upload, the sky's
// faces meet, the horseshoes fit their collision outline, and the generator repeats itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/host/SdlAudio.h"
#include "engine/platform/host/WindowIcon.h"
#include "game/config/SoundCues.h"
#include "tests/support/TempDir.h"
#include "tests/tools/data/GameFiles.h"

using namespace QuorTest;
namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    const Bytes b = readBytes(path);
    return std::string(b.begin(), b.end());
}

// The tail must be given in lower case, since only the characters of s are lowered: "PIT.XML" ends
// with ".xml", but nothing ends with ".XML". A string shorter than the tail is turned away first,
// which keeps the index below from wrapping.
bool endsWithIgnoringCase(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
            return false;
    return true;
}

// The level files the game lists: "*.xml" in "Levels", letter case aside.
std::vector<std::string> levelFiles() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(gameDir() + "/Levels"))
        if (entry.is_regular_file() &&
            endsWithIgnoringCase(entry.path().filename().string(), ".xml"))
            out.push_back(entry.path().string());
    // A directory iterator gives its entries in no set order; sorting makes the tests visit the
    // levels in the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// Clearing the lowest set bit leaves nothing only when one bit was set: 64 & 63 is 0, while 48 &
// 47 is 32. Zero would pass that check, so it is ruled out first.
bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The sky box's face files for a base name, both spellings, in face order +x -x +y -y +z -z.
std::vector<std::array<std::string, 2>> skyFaceNames(const std::string& folder,
                                                     const std::string& base) {
    // The face's suffix goes in before the last dot: "sky.bmp" gives "sky0001.bmp" and
    // "sky_rt.bmp". A base name with no dot gets the suffix at its end and no extension.
    const std::size_t dot = base.rfind('.');
    const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : base.substr(dot);
    // The two lists run in step, so index i is the same face in both. The numbers are out of
    // sequence because the face order puts -x second, and that face is numbered "0003".
    const char* first[6] = {"0001", "0003", "0002", "0004", "0005", "0006"};
    const char* second[6] = {"_rt", "_lf", "_ft", "_bk", "_up", "_dn"};
    std::vector<std::array<std::string, 2>> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(
            {folder + "/" + stem + first[i] + ext, folder + "/" + stem + second[i] + ext});
    return out;
}

// The file the sky box would use for a face: the first spelling that exists.
std::string skyFace(const std::array<std::string, 2>& names) {
    // When neither spelling exists the second name is returned, so the result may be a path with
    // no file behind it.
    return isFile(names[0]) ? names[0] : names[1];
}

// Walks the chunk tree of a 3DS file, from the editor chunk through each material and its texture
// map to the map's file name. Names come in file order, and one used by several materials is
// listed again.
std::vector<std::string> textureNames(const Bytes& b) {
    std::vector<std::string> names;
    // The whole file is treated as one chunk at offset 0: a two-byte id, then a four-byte length.
    // The bytes must therefore hold at least these six; the same six-byte header is what "+ 6"
    // steps over elsewhere.
    const Chunk main{u16(b, 0), 0, u32(b, 2)};
    for (const Chunk& editor : find(b, main, 0x3D3D))
        for (const Chunk& material : find(b, editor, 0xAFFF))
            for (const Chunk& map : find(b, material, 0xA200))
                for (const Chunk& name : find(b, map, 0xA300))
                    names.push_back(cString(b, name.start + 6));
    return names;
}

// The corners keep the order in which the file stores them. That order is the winding, which the
// horseshoe test needs to tell the outside from the inside.
struct Triangle {
    std::array<float, 3> a, b, c;
};

// Every triangle of every mesh of a 3DS file, positions as stored.
std::vector<Triangle> triangles(const Bytes& b) {
    std::vector<Triangle> out;
    const Chunk main{u16(b, 0), 0, u32(b, 2)};
    for (const Chunk& editor : find(b, main, 0x3D3D))
        for (const Chunk& object : find(b, editor, 0x4000)) {
            // An object's data begins with its zero-ended name, and its sub-chunks start only
            // after that. A name of three letters takes four bytes, and without this skip the name
            // would be read as a chunk header.
            const std::size_t nameBytes = cString(b, object.start + 6).size() + 1;
            for (const Chunk& mesh : find(b, object, 0x4100, nameBytes)) {
                // Face indices count from the first vertex of their own mesh, so each mesh starts
                // a new list, and its vertices are read before its faces.
                std::vector<std::array<float, 3>> vertices;
                for (const Chunk& v : find(b, mesh, 0x4110))
                    for (std::size_t i = 0, n = u16(b, v.start + 6); i < n; ++i) {
                        // Past the header and a two-byte count, each vertex takes three four-byte
                        // floats, so vertex 2 begins 8 + 24 = 32 bytes into the chunk.
                        const std::size_t at = v.start + 8 + 12 * i;
                        vertices.push_back({f32(b, at), f32(b, at + 4), f32(b, at + 8)});
                    }
                for (const Chunk& f : find(b, mesh, 0x4120))
                    for (std::size_t i = 0, n = u16(b, f.start + 6); i < n; ++i) {
                        // A face record is eight bytes, of which the first six are the corner
                        // indices; the last two are passed over. The checked at() throws on an
                        // index beyond the mesh's vertices instead of reading outside the list.
                        const std::size_t at = f.start + 8 + 8 * i;
                        out.push_back({vertices.at(u16(b, at)), vertices.at(u16(b, at + 2)),
                                       vertices.at(u16(b, at + 4))});
                    }
            }
        }
    return out;
}

} // namespace

TEST(GameData, SettingsSeedGivesEveryCueAPlayableClip) {
    std::set<std::string> cues;
    for (const Vantor::Config::SoundCues::Cue& cue : Vantor::Config::SoundCues::catalogue())
        cues.insert(cue.name);
    const auto elements = scanXml(readText(sourceDir() + "/data/Settings.xml"));
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "Vantor");
    std::set<std::string> seen;
    for (const Element& e : elements) {
        if (e.name == "Sounds") {
            EXPECT_EQ(e.depth, 1) << "the kit reads Sounds only as a child of the root";
        }
        if (e.name == "Sound")
            seen.insert(e.attributes.at("name"));
        if (e.name != "Clip")
            continue;
        const std::string path = gameDir() + "/" + e.attributes.at("filename");
        SCOPED_TRACE(path);
        const Bytes b = readBytes(path);
        // The checks below read at fixed offsets up to byte 43, so a shorter file must end the
        // test here.
        ASSERT_GE(b.size(), 44u) << "missing or short";
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // The RIFF length leaves out its own eight bytes, and the data length leaves out the whole
        // 44-byte header: a clip of 1044 bytes stores 1036 here and 1000 at offset 40.
        EXPECT_EQ(u32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        // A format chunk of exactly 16 bytes puts the data chunk at offset 36, where the checks
        // below expect it.
        EXPECT_EQ(u32(b, 16), 16u);
        EXPECT_EQ(u16(b, 20), 1) << "PCM";
        // The mixer's own format, which the game reads with no conversion.
        EXPECT_EQ(u16(b, 22), Quor::Platform::Host::MIX_CHANNELS);
        EXPECT_EQ(u32(b, 24), static_cast<std::uint32_t>(Quor::Platform::Host::MIX_RATE));
        EXPECT_EQ(u16(b, 34), 16) << "16-bit";
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(u32(b, 40), b.size() - 44);
        EXPECT_GT(u32(b, 40), 0u);
    }
    // Comparing whole sets catches both a cue with no Sound element and a Sound element whose name
    // is no cue.
    EXPECT_EQ(seen, cues);
}

TEST(GameData, LevelFilesNameExistingFilesInTheirExactSpelling) {
    const auto levels = levelFiles();
    ASSERT_GE(levels.size(), 3u);
    // The two default horseshoes are checked even if no level names them. Being a set, it has a
    // model that several levels share read once. These names start from the run folder, while a
    // level's maps and sky are looked for in the level's own folder.
    std::set<std::string> models = {"Levels/QZRed.3ds", "Levels/QZBlue.3ds"};
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        const std::string folder = fs::path(level).parent_path().string();
        for (const Element& e : scanXml(readText(level))) {
            if (e.name == "heightmap" || e.name == "colormap" || e.name == "detailmap") {
                EXPECT_TRUE(isFile(folder + "/" + e.attributes.at("filename")))
                    << e.attributes.at("filename");
            }
            // The model attribute is optional and goes by a different name on each element:
            // "filename" on Construct, "file" on Actor. Elements without it are passed over.
            if (e.name == "Construct" && e.attributes.count("filename"))
                models.insert(e.attributes.at("filename"));
            if (e.name == "Actor" && e.attributes.count("file"))
                models.insert(e.attributes.at("file"));
            if (e.name == "Skybox") {
                for (const auto& names : skyFaceNames(folder, e.attributes.at("basename")))
                    EXPECT_TRUE(isFile(names[0]) || isFile(names[1])) << names[0];
            }
        }
    }
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        const std::string path = gameDir() + "/" + model;
        ASSERT_TRUE(isFile(path));
        const Bytes b = readBytes(path);
        ASSERT_GE(b.size(), 6u);
        EXPECT_EQ(u16(b, 0), 0x4D4D);
        // The main chunk's length must take in the whole file, so a cut-off file or one with bytes
        // left over at its end fails.
        EXPECT_EQ(u32(b, 2), b.size());
        for (const std::string& texture : textureNames(b)) {
            // A model's textures are looked for beside the model itself.
            const std::string file = fs::path(path).parent_path().string() + "/" + texture;
            EXPECT_TRUE(isFile(file)) << texture;
            const Image image = readImage(file);
            EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height)) << texture;
        }
    }
}

TEST(GameData, LevelsHoldOnePitItsStakeACameraAndTheirMaps) {
    for (const std::string& level : levelFiles()) {
        SCOPED_TRACE(level);
        const std::string folder = fs::path(level).parent_path().string();
        int pits = 0, stakes = 0, cameras = 0, fields = 0;
        bool firstStakeInPit = false;
        std::vector<std::pair<double, double>> border;
        for (const Element& e : scanXml(readText(level))) {
            if (e.name == "HeightField") {
                ++fields;
                double x = 0, y = 0, z = 0;
                // The result counts the numbers converted, so 3 means that x, y and z were all
                // set. A missing closing bracket would not lower it.
                ASSERT_EQ(std::sscanf(e.attributes.at("dimensions").c_str(), "( %lf, %lf, %lf )",
                                      &x, &y, &z),
                          3);
                EXPECT_GT(x, 0);
                EXPECT_GT(y, 0);
                EXPECT_GT(z, 0);
            }
            if (e.name == "heightmap") {
                const std::string text = readText(folder + "/" + e.attributes.at("filename"));
                ASSERT_EQ(text.compare(0, 3, "P2\n"), 0);
                std::vector<long> numbers;
                const char* p = text.c_str() + 3;
                // Collects the numbers of a text PGM, dropping comments that run from '#' to the
                // end of the line. The size and the maximum come out first, then the heights row
                // after row.
                while (*p) {
                    if (*p == '#') {
                        while (*p && *p != '\n')
                            ++p;
                        continue;
                    }
                    char* end = nullptr;
                    const long v = std::strtol(p, &end, 10);
                    // After a number, p may stand on the white space before a '#' or on the file's
                    // last newline. Nothing can be converted there and end stays at p, so one
                    // character is stepped over; otherwise the loop would never finish.
                    if (end == p) {
                        ++p;
                        continue;
                    }
                    numbers.push_back(v);
                    p = end;
                }
                ASSERT_GE(numbers.size(), 3u);
                const long w = numbers[0], h = numbers[1], max = numbers[2];
                EXPECT_GE(w, 2);
                EXPECT_GE(h, 2);
                // The limit is on the product, not on each side: 256 by 255 gives 65280 and
                // passes, while 256 by 256 gives 65536 and fails.
                EXPECT_LT(w * h, 65536) << "16-bit terrain indices";
                // Three header numbers and one height for each point: a 3 by 2 map must hold
                // exactly 9.
                EXPECT_EQ(static_cast<long>(numbers.size()), 3 + w * h);
                EXPECT_LE(*std::max_element(numbers.begin() + 3, numbers.end()), max);
                EXPECT_GE(*std::min_element(numbers.begin() + 3, numbers.end()), 0);
            }
            if (e.name == "colormap" || e.name == "detailmap") {
                const Image image = readImage(folder + "/" + e.attributes.at("filename"));
                EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height))
                    << e.attributes.at("filename");
            }
            if (e.name == "Skybox")
                for (const auto& names : skyFaceNames(folder, e.attributes.at("basename"))) {
                    const Image image = readImage(skyFace(names));
                    EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height))
                        << skyFace(names);
                }
            if (e.name != "Actor")
                continue;
            const std::string& kind = e.attributes.at("class");
            pits += kind == "Pit";
            cameras += kind == "Camera";
            // The increment runs for Stake actors only, and its old value is 0 just once. The
            // first stake in document order thus decides the flag, and later ones are only
            // counted.
            if (kind == "Stake" && stakes++ == 0)
                firstStakeInPit = std::count(e.path.begin(), e.path.end(), "Actor") == 1;
        }
        // The border needs a pass of its own, because the loop above leaves each round early for
        // elements that aren't actors. Vertices are kept in document order, which gives the area
        // below its sign.
        for (const Element& e : scanXml(readText(level)))
            if (e.name == "BorderVertex") {
                double x = 0, y = 0;
                ASSERT_EQ(std::sscanf(e.attributes.at("position").c_str(), "( %lf, %lf )", &x, &y),
                          2);
                border.emplace_back(x, y);
            }
        EXPECT_EQ(fields, 1);
        EXPECT_EQ(pits, 1) << "the ground shows the pit only when there is exactly one";
        EXPECT_GE(stakes, 1);
        EXPECT_TRUE(firstStakeInPit) << "the first stake is the target and should stand in the pit";
        EXPECT_EQ(cameras, 1);
        // A level without a border is accepted, and the winding is checked only when there are
        // vertices.
        if (!border.empty()) {
            // The sum is twice the signed area. The corners (0,0), (1,0), (1,1), (0,1) give 0 + 1
            // + 1 + 0 = 2, and the same corners backwards give -2. The remainder in the index
            // joins the last vertex to the first.
            double area = 0;
            for (std::size_t i = 0; i < border.size(); ++i) {
                const auto& [x0, y0] = border[i];
                const auto& [x1, y1] = border[(i + 1) % border.size()];
                area += x0 * y1 - x1 * y0;
            }
            EXPECT_GT(area, 0) << "the pit painting needs a counter-clockwise border";
        }
    }
}

TEST(GameData, SplashPicturesFitTheSmallestWindow) {
    for (const char* name : {"Levels/MRVSplashScreen.bmp", "Levels/MainSplashScreen.bmp"}) {
        SCOPED_TRACE(name);
        const Image image = readImage(gameDir() + "/" + name);
        // The dialog adds a 10-pixel margin all round; the window is at least 660 by 500.
        EXPECT_LE(image.width + 20, 660);
        // With the margin on both sides, the largest picture that passes is 640 by 480.
        EXPECT_LE(image.height + 20, 500);
        EXPECT_TRUE(image.bits == 8 || image.bits == 24);
    }
}

TEST(GameData, TheWindowIconIsASquarePictureWhereTheGameLooksForIt) {
    const Image icon = readImage(gameDir() + "/" + Quor::Platform::Host::iconFileName(101));
    EXPECT_EQ(icon.width, 48);
    EXPECT_EQ(icon.height, 48);
    auto rgbAt = [&](int x, int y) {
        // Pixels lie row after row with three bytes each, so (x, y) starts at byte (y * width + x)
        // * 3.
        const std::uint8_t* p = &icon.rgb[(static_cast<std::size_t>(y) * icon.width + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Transparent (magenta) corners around an opaque badge with the red shoe on it.
    const std::array<int, 3> magenta{255, 0, 255};
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}})
        EXPECT_EQ(rgbAt(x, y), magenta) << x << "," << y;
    int red = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const auto c = rgbAt(x, y);
            // A pixel counts as red when its first channel is strong and both others are weak.
            // Over 100 of the icon's 2304 pixels must be so, which a few stray ones can't reach.
            if (c != magenta && c[0] > 150 && c[1] < 90 && c[2] < 90)
                ++red;
        }
    EXPECT_GT(red, 100);
    EXPECT_NE(rgbAt(24, 24), magenta);
}

TEST(GameData, SkyFacesMeetWithoutSeams) {
    // The sky box's corners and faces: a texel (s, t) of face i lies at B + s (C - B) + t (A - B).
    const double corners[8][3] = {{2, 2, 2},  {2, -2, 2},  {2, -2, -2},  {2, 2, -2},
                                  {-2, 2, 2}, {-2, 2, -2}, {-2, -2, -2}, {-2, -2, 2}};
    // The first three corners of a row are A, B and C in the formula above, so their order fixes
    // how the picture lies on the face. The fourth is used only to find the edges that two faces
    // share.
    const int quads[6][4] = {{0, 3, 2, 1}, {7, 6, 5, 4}, {4, 5, 3, 0},
                             {1, 2, 6, 7}, {7, 4, 0, 1}, {5, 6, 2, 3}};
    // Finds the pixel of a face at a point in space by projecting the point onto the two edges
    // that leave B. Each edge is 4 long, hence the division by 16. On face 0 the point (2, 0, -2)
    // gives s = 8 / 16 = 0.5 and t = 0, the middle of row 0. The point must lie on the face, as
    // nothing clamps the result to the picture.
    auto texel = [&](int face, const double p[3], const Image& image) {
        const double* a = corners[quads[face][0]];
        const double* b = corners[quads[face][1]];
        const double* c = corners[quads[face][2]];
        double s = 0, t = 0;
        for (int k = 0; k < 3; ++k) {
            s += (p[k] - b[k]) * (c[k] - b[k]) / 16.0;
            t += (p[k] - b[k]) * (a[k] - b[k]) / 16.0;
        }
        const int x = static_cast<int>(std::lround(s * (image.width - 1)));
        const int y = static_cast<int>(std::lround(t * (image.height - 1)));
        return std::array<int, 3>{image.rgb[(y * image.width + x) * 3],
                                  image.rgb[(y * image.width + x) * 3 + 1],
                                  image.rgb[(y * image.width + x) * 3 + 2]};
    };
    for (const std::string& level : levelFiles())
        for (const Element& e : scanXml(readText(level))) {
            if (e.name != "Skybox")
                continue;
            SCOPED_TRACE(e.attributes.at("basename"));
            std::vector<Image> faces;
            // Pictures are loaded in the order of skyFaceNames, which must match the rows of
            // quads, since one index is used for both.
            for (const auto& names :
                 skyFaceNames(fs::path(level).parent_path().string(), e.attributes.at("basename")))
                faces.push_back(readImage(skyFace(names)));
            int edges = 0;
            for (int i = 0; i < 6; ++i)
                for (int j = i + 1; j < 6; ++j) {
                    std::vector<int> shared;
                    for (int ci : quads[i])
                        for (int cj : quads[j])
                            if (ci == cj)
                                shared.push_back(ci);
                    // Neighbouring faces have two corners in common and opposite faces none: faces
                    // 0 and 2 share corners 0 and 3, faces 0 and 1 share nothing.
                    if (shared.size() != 2)
                        continue;
                    ++edges;
                    double difference = 0;
                    constexpr int steps = 64;
                    // Both ends are included, so 65 points are compared along the edge.
                    for (int k = 0; k <= steps; ++k) {
                        double p[3];
                        for (int d = 0; d < 3; ++d)
                            p[d] = corners[shared[0]][d] +
                                   (corners[shared[1]][d] - corners[shared[0]][d]) * k / steps;
                        const auto ci = texel(i, p, faces[i]), cj = texel(j, p, faces[j]);
                        for (int d = 0; d < 3; ++d)
                            difference += std::abs(ci[d] - cj[d]);
                    }
                    // The sum covers 65 points of three channels, 195 differences in all, so the
                    // limit of 4 is on their mean. Small differences along an edge are accepted,
                    // but a picture that is turned or swapped is likely to exceed it.
                    EXPECT_LT(difference / (3 * (steps + 1)), 4.0) << "faces " << i << " and " << j;
                }
            // Of the 15 pairs of faces 3 are opposite, which leaves 12 edges. Any other number
            // means that the corner tables are wrong and edges went unchecked.
            EXPECT_EQ(edges, 12);
        }
}

TEST(GameData, DefaultHorseshoesCoverTheCollisionOutlineAndFaceOutwards) {
    for (const char* name : {"Levels/QZRed.3ds", "Levels/QZBlue.3ds"}) {
        SCOPED_TRACE(name);
        const auto tris = triangles(readBytes(gameDir() + "/" + name));
        ASSERT_FALSE(tris.empty());
        // The game's default placement: a half turn about y, then (0, 0.05, -0.0125).
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        double volume = 0;
        std::map<std::array<long, 6>, int> edges;
        // Rounds a position to whole steps of 0.00001, so that corners stored separately for
        // neighbouring triangles compare equal despite small float differences. An x of 0.1
        // becomes 10000.
        auto key = [](const std::array<float, 3>& p) {
            return std::array<long, 3>{std::lround(p[0] * 1e5), std::lround(p[1] * 1e5),
                                       std::lround(p[2] * 1e5)};
        };
        for (const Triangle& t : tris) {
            for (const auto* p : {&t.a, &t.b, &t.c}) {
                // The half turn negates x and z and leaves y, and the shift follows: (0.1, 0.1,
                // 0.02) is placed at (-0.1, 0.15, -0.0325).
                const double placed[3] = {-(*p)[0], (*p)[1] + 0.05, -(*p)[2] - 0.0125};
                for (int d = 0; d < 3; ++d) {
                    lo[d] = std::min(lo[d], placed[d]);
                    hi[d] = std::max(hi[d], placed[d]);
                }
            }
            const auto& a = t.a;
            const auto& b = t.b;
            const auto& c = t.c;
            // Each term is six times the signed volume of the tetrahedron between the triangle and
            // the origin. Stored positions will do, because turning and moving a closed surface
            // changes neither its volume nor its winding.
            volume += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
                      a[2] * (b[0] * c[1] - b[1] * c[0]);
            const std::array<std::array<long, 3>, 3> k = {key(a), key(b), key(c)};
            for (int e = 0; e < 3; ++e) {
                const auto& from = k[e];
                const auto& to = k[(e + 1) % 3];
                // The key holds the direction as well: the edge from P to Q and the edge from Q to
                // P are separate entries. The third edge runs from c back to a.
                ++edges[{from[0], from[1], from[2], to[0], to[1], to[2]}];
            }
        }
        // The placed shoe must stay inside these limits, which are 0.302 apart in both x and y,
        // yet be more than 0.27 across each way, so one that is much too small fails too.
        EXPECT_GE(lo[0], -0.151);
        EXPECT_LE(hi[0], 0.151);
        EXPECT_GE(lo[1], -0.101);
        EXPECT_LE(hi[1], 0.201);
        EXPECT_GT(hi[0] - lo[0], 0.27);
        EXPECT_GT(hi[1] - lo[1], 0.27);
        EXPECT_LT(lo[2], 0.0) << "the outline plane runs through the shoe";
        EXPECT_GT(hi[2], 0.0);
        EXPECT_LT(hi[2] - lo[2], 0.04);
        // A closed surface wound counter-clockwise from outside: every edge is met once in
        // each direction, and the enclosed volume is positive.
        for (const auto& [edge, count] : edges) {
            const std::array<long, 6> back = {edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]};
            // A count of 2 means that two triangles run along the edge in the same direction, so
            // one is turned over or doubled. These checks come before the volume, whose sign tells
            // the winding only for a closed surface.
            ASSERT_EQ(count, 1);
            ASSERT_EQ(edges.count(back), 1u) << "an open or inconsistently wound edge";
        }
        EXPECT_GT(volume, 0);
    }
}

TEST(GameData, GeneratorGivesTheSameBytesAgain) {
    // The generator is expected in the folder that holds the run folder, under "tools/makedata".
    const fs::path generator =
        fs::path(gameDir()).parent_path() / "tools" / "makedata" / "makedata";
    ASSERT_TRUE(fs::exists(generator)) << generator;
    // The current directory is left alone, so that relative paths used by this test or the
    // commands it starts keep their meaning.
    QuorTest::TempDir folder(QuorTest::TempDir::Aside);
    const std::string again = folder.root().string();
    // The build speaks the announcements over the generator's clips; so does this run.
    const std::string command = "\"" + generator.string() + "\" \"" + again +
                                "\" > /dev/null && cmake \"-DOUT=" + again +
                                "\" \"-DMAKEDATA=" + generator.string() + "\" -P \"" + sourceDir() +
                                "/tools/voices/Voices.cmake\" > /dev/null";
    // The second command runs only if the first succeeds, so a result of 0 stands for both. Only
    // their normal output is dropped; error messages still appear in the test's log.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The list of files comes from the new run, and each name in it is relative to both folders.
    std::istringstream manifest(readText(again + "/.makedata-files"));
    std::string file;
    int files = 0;
    while (std::getline(manifest, file)) {
        ++files;
        // Comparing inside EXPECT_TRUE makes a mismatch report the file's name rather than its
        // bytes.
        EXPECT_TRUE(readBytes(again + "/" + file) == readBytes(gameDir() + "/" + file)) << file;
    }
    // An empty list would leave the loop with nothing to compare and let the test pass, so at
    // least 41 files must have been listed.
    EXPECT_GT(files, 40);
}
