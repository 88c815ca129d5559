/*
 * Assembles 3DS files in memory as nested chunks, imports them, and checks the resulting nodes,
 * meshes, materials and tracks or the error text. The small builders below return bytes that fit
 * inside one another, from a face list up to the main chunk, so a test can misplace or damage a
 * single piece. One test takes its bytes from the encoder instead, and the last two call the
 * vertex welding directly on meshes made by hand. Order matters inside a mesh: the vertices come
 * first, then the faces, then the smoothing masks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include "engine/geometry/ConstructAnimation.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/Layer.h"
#include "tests/engine/geometry/ImportFixture.h"
#include "tests/engine/geometry/MeshFixtures.h"

using namespace QuorTest;
using namespace Tools::Formats;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Geometry::Construct;
using Quor::Geometry::ConstructImporter3DS;

namespace {

constexpr uint32_t NONE = Construct::NO_NODE;

Bytes mainOf(const Bytes& content) { return chunk(0x4D4D, content); }
Bytes editorOf(const Bytes& content) { return chunk(0x3D3D, content); }
// Without content the object is just a name, which imports as a node with no mesh.
Bytes object(const std::string& name, const Bytes& content = {}) {
    return chunk(0x4000, text(name) + content);
}
Bytes meshOf(const Bytes& content) { return chunk(0x4100, content); }
Bytes materialOf(const std::string& name, const Bytes& more = {}) {
    return chunk(0xAFFF, chunk(0xA000, text(name)) + more);
}
// The count is a 16-bit word in front of the positions, so a list must stay below 65536 entries.
Bytes vertices(const std::vector<std::array<float, 3>>& positions) {
    Bytes b = u16s({uint16_t(positions.size())});
    for (const auto& p : positions)
        b = b + f32s({p[0], p[1], p[2]});
    return chunk(0x4110, b);
}
// A face takes four words: three corners and a fixed 7. The sub-chunks follow the list inside the
// same chunk, which is where material groups belong; smoothing masks go beside this chunk, not in
// it.
Bytes faces(const std::vector<std::array<uint16_t, 3>>& corners, const Bytes& sub = {}) {
    Bytes b = u16s({uint16_t(corners.size())});
    for (const auto& f : corners)
        b = b + u16s({f[0], f[1], f[2], 7});
    return chunk(0x4120, b + sub);
}
Bytes group(const std::string& material, std::initializer_list<uint16_t> faceNumbers) {
    return chunk(0x4130, text(material) + u16s({uint16_t(faceNumbers.size())}) + u16s(faceNumbers));
}
// No count is written: there is one 32-bit mask per face, so the list has to be as long as the
// mesh's face list.
Bytes smoothing(std::initializer_list<uint32_t> masks) { return chunk(0x4150, u32s(masks)); }
Bytes keyframer(const Bytes& content) { return chunk(0xB000, content); }
Bytes keyNode(const Bytes& content) { return chunk(0xB002, content); }
// The parent is a position among the keyframe nodes, not among the editor objects; 0xFFFF makes a
// root.
Bytes header(const std::string& name, uint16_t parent) {
    return chunk(0xB010, text(name) + u16s({0, 0, parent}));
}

const std::vector<std::array<float, 3>> TRIANGLE = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// One editor object per name, each with a one-triangle mesh, and a keyframer section.
Bytes objectsWithKeyframer(const std::vector<std::string>& names, const Bytes& keyframerContent) {
    // The objects hold nothing but their names, which is enough for tests that look at nodes and
    // tracks.
    Bytes objects;
    for (const std::string& name : names)
        objects = objects + object(name);
    return mainOf(editorOf(objects) + keyframer(keyframerContent));
}

// The two fixed colours differ from the diffuse ones used below, so taking the wrong colour of a
// material would show in the checks.
Material3ds paint(const std::string& name, Rgb diffuse, const std::string& texture = "") {
    return Material3ds{name, Rgb{1, 2, 3}, diffuse, Rgb{9, 9, 9}, texture};
}

// Two materials, a textured square of two faces grouped in reverse, an object without a
// mesh, and a keyframer that hangs the square under the empty object and animates it.
Scene3ds fixtureScene() {
    Scene3ds scene;
    scene.materials = {paint("Red", Rgb{255, 0, 51}),
                       paint("Steel", Rgb{10, 20, 30}, "Maps/Steel.tga")};
    Mesh3ds square;
    // The fifth position stands above the square and gives the third face a plane of its own, at a
    // right angle to the other two.
    square.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    square.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    square.faces = {{0, 1, 2, 7}, {0, 2, 3, 7}, {0, 4, 1, 7}};
    // Steel comes first here but second in the material list, and its faces are listed backwards.
    // The test can thus tell group order from material order and from face order.
    square.groups = {{"Steel", {2, 1}}, {"Red", {0}}};
    square.smoothing = {1, 1, 2};
    scene.objects = {{"Pivot", {}}, {"Square", {square}}};
    scene.hasKeyframer = true;
    scene.startFrame = 10;
    scene.endFrame = 40;
    KeyNode3ds pivot{"Pivot", 0xFFFF, {}, {{10, {0, 0, 0}}}, {{10, 0, {0, 0, 1}}}};
    // Parent 0 is the pivot's place among the keyframe nodes. The keys at 10 and 30 lie inside a
    // range that starts at 10, so the importer has to shift them to 0 and 20.
    KeyNode3ds child{"Square", 0, {}, {{10, {0, 0, 0}}, {30, {4, 0, 0}}}, {{10, 0, {0, 0, 1}}}};
    scene.nodes = {pivot, child};
    return scene;
}

// Both at() and the cast to a reference throw on a mismatch, so a wrong part number or material
// type fails the test at once.
const Quor::Graphics::FullMaterial& materialOf(const Quor::Geometry::TriMesh& mesh, size_t part) {
    return dynamic_cast<const Quor::Graphics::FullMaterial&>(*mesh.getParts().at(part).material);
}

// Goes through the face's index, so a test can name a corner without knowing how welding and
// smoothing numbered the vertices.
std::array<float, 3> position(const Quor::Geometry::TriMesh& mesh, size_t face, int corner) {
    const auto& v = mesh.getVertex(mesh.getFaces().at(face).index[corner]);
    return {v.x, v.y, v.z};
}

} // namespace

TEST(Import3ds, WriterOutputReadsBackAsTheSameSceneAndTracks) {
    const Scene3ds scene = fixtureScene();
    TextureRequests textures;
    ConstructRef c = importBytes(encode3ds(scene), &textures);

    ASSERT_EQ(c->getNodeCount(), 2u);
    EXPECT_EQ(c->getNode(0).name, "Pivot");
    EXPECT_EQ(c->getNode(1).name, "Square");
    EXPECT_EQ(c->getNode(1).parent, 0u);
    EXPECT_EQ(c->getNode(0).firstChild, 1u);
    // The texture name is taken relative to the folder of the model path, which is under Levels
    // unless a test passes another.
    EXPECT_EQ(textures.paths, std::vector<std::string>{"Levels/Maps/Steel.tga"});

    const auto meshes = meshesOf(*c);
    ASSERT_EQ(meshes.size(), 1u);
    const auto& mesh = *meshes[0];
    // The mesh hangs on node 1, the square; the empty pivot gets no model entry.
    EXPECT_EQ(c->getNodeModels()[0].node, 1u);
    // The test's own reference is the sole one left, so nothing from the import still holds the
    // construct.
    EXPECT_EQ(c->getRefCount(), 1u);
    ASSERT_EQ(mesh.getParts().size(), 2u);
    EXPECT_EQ(mesh.getParts()[0].count, 2u);
    EXPECT_EQ(mesh.getParts()[1].count, 1u);
    const float* steel = materialOf(mesh, 0).getColor();
    EXPECT_FLOAT_EQ(steel[2], float(30 / 255.0));
    EXPECT_EQ(steel[3], 1.0f);
    EXPECT_TRUE(materialOf(mesh, 0).hasTexture());
    EXPECT_FLOAT_EQ(materialOf(mesh, 1).getColor()[0], 1.0f);
    EXPECT_FALSE(materialOf(mesh, 1).hasTexture());

    // The faces come in group order, each with its corners where the file put them.
    const size_t order[] = {2, 1, 0};
    // order[f] is the file's number for the imported face f: Steel lists 2 and 1, then Red lists
    // 0.
    ASSERT_EQ(mesh.getFaces().size(), 3u);
    for (size_t f = 0; f < 3; ++f) {
        const Face3ds& written = scene.objects[1].meshes[0].faces[order[f]];
        const uint16_t corners[] = {written.a, written.b, written.c};
        for (int k = 0; k < 3; ++k) {
            const Vec3f& p = scene.objects[1].meshes[0].positions[corners[k]];
            EXPECT_EQ(position(mesh, f, k), (std::array<float, 3>{p.x, p.y, p.z})) << "face " << f;
            const Vec2f& uv = scene.objects[1].meshes[0].uvs[corners[k]];
            EXPECT_EQ(mesh.getVertex(mesh.getFaces()[f].index[k]).u, uv.x);
        }
    }
    EXPECT_TRUE(mesh.hasNormals());
    EXPECT_TRUE(mesh.hasTextureCoordinates());
    // Groups 1 (faces 0 and 1, flat) and 2 (face 2, upright) split the vertices 0 and 1.
    EXPECT_EQ(mesh.getVertexCount(), 7u);

    ASSERT_EQ(c->getAnimationCount(), 1u);
    const Construct::Animation& animation = c->getAnimation(0);
    // The length is the end frame less the start frame, 40 - 10.
    EXPECT_EQ(animation.getLength(), 30u);
    Construct::Pose pose = c->createPose();
    // Time counts from the start frame. At 10, halfway between the shifted keys 0 and 20, x is
    // halfway between 0 and 4.
    animation.evaluate(pose, 10, c->getRestTransforms());
    EXPECT_FLOAT_EQ(pose[1].getTranslation()[0], 2.0f) << "halfway from frame 0 to 20";
    // The pivot's single key at the origin leaves its translation flag unset.
    EXPECT_FALSE(pose[0].hasTranslation());
}

TEST(Import3ds, ErrorsOfMalformedFilesAreTheImportersOwn) {
    const Bytes oneTriangle = vertices(TRIANGLE) + faces({{0, 1, 2}});
    // Wraps one mesh into a whole file, with the materials in front of the object whose groups
    // name them.
    auto meshFile = [](const Bytes& meshContent, const Bytes& materials = {}) {
        return mainOf(editorOf(materials + object("A", meshOf(meshContent))));
    };
    // One more than 8192 objects, which is beyond what a construct may hold.
    Bytes huge;
    for (int i = 0; i < 8193; ++i)
        huge = huge + object("n");
    // An empty error means that the import succeeds. Several cases sit right at a limit: a name of
    // 99 bytes passes and one of 100 does not, corner 3 is the first past three vertices, and a
    // length of 5 is one short of the 6-byte chunk header. Corner 0x8000 is negative when read as
    // a signed word. rawChunk takes its length from the caller, so it can disagree with the
    // content.
    const struct Case {
        const char* what;
        Bytes file;
        std::string error;
    } cases[] = {
        {"a good file", meshFile(oneTriangle), ""},
        {"another chunk first", chunk(0x0002, u32s({3})) + mainOf({}), "string Unknown chunkid"},
        {"an empty file", {}, "IOException"},
        {"a string of 100 bytes", mainOf(editorOf(object(std::string(100, 'x')))),
         "string Buffer overflow"},
        {"a string of 99 bytes", mainOf(editorOf(object(std::string(99, 'x')))), ""},
        {"an unknown material",
         meshFile(vertices(TRIANGLE) + faces({{0, 1, 2}}, group("Gold", {0}))), "Bad material"},
        {"smoothing before faces",
         meshFile(vertices(TRIANGLE) + smoothing({1}) + faces({{0, 1, 2}})),
         "Faces must be read before smoothing groups"},
        {"a corner past the vertices", meshFile(vertices(TRIANGLE) + faces({{0, 1, 3}})),
         "Invalid TriMesh data"},
        {"a face in two groups",
         meshFile(vertices(TRIANGLE) + faces({{0, 1, 2}}, group("M", {0}) + group("M", {0})),
                  materialOf("M")),
         "Invalid TriMesh data"},
        {"a negative corner in a group",
         meshFile(vertices(TRIANGLE) + faces({{0, 1, 0x8000}}, group("M", {0})), materialOf("M")),
         "Invalid TriMesh data"},
        {"a grouped face past the faces",
         meshFile(vertices(TRIANGLE) + faces({{0, 1, 2}}, group("M", {1})), materialOf("M")),
         "out of range"},
        {"a truncated file",
         [] {
             Bytes b = mainOf(editorOf(object("A")));
             // The stored chunk lengths stay as they were, so they still agree with one another
             // and the reader runs out of data instead of finding a bad length.
             b.resize(b.size() - 1);
             return b;
         }(),
         "IOException"},
        {"a chunk length below 6", mainOf(rawChunk(0x3D3D, 5, {})), "Bad chunk length"},
        {"a zero main length", rawChunk(0x4D4D, 0, {}), "Bad chunk length"},
        {"a chunk past its parent", mainOf(editorOf(rawChunk(0x4000, 40, text("A")))),
         "Bad chunk length"},
        {"a header cut by its parent", mainOf(editorOf(Bytes{0x00, 0x40, 0x06})),
         "Bad chunk length"},
        {"a vertex count past the chunk", meshFile(chunk(0x4110, u16s({0xFFFF}))),
         "Bad chunk length"},
        {"a face count past the chunk",
         meshFile(vertices(TRIANGLE) + chunk(0x4120, u16s({0x8001}))), "Bad chunk length"},
        {"a uv count past the chunk", meshFile(vertices(TRIANGLE) + chunk(0x4140, u16s({0xFFFF}))),
         "Bad chunk length"},
        {"a group count past the chunk",
         meshFile(vertices(TRIANGLE) +
                      faces({{0, 1, 2}}, chunk(0x4130, text("M") + u16s({0xFFFF}))),
                  materialOf("M")),
         "Bad chunk length"},
        {"smoothing past the chunk", meshFile(oneTriangle + chunk(0x4150, {})), "Bad chunk length"},
        {"a colour past its chunk",
         mainOf(editorOf(chunk(0xAFFF, chunk(0xA020, chunk(0x0011, {1, 2}))))), "Bad chunk length"},
        {"more nodes than a construct may hold", mainOf(editorOf(huge)), "Too many nodes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importError(c.file), c.error) << c.what;
}

TEST(Import3ds, KeyframerIndicesAndParentsAreChecked) {
    // Claims 1000 keys and holds none. On node 0 the length check catches it, but on a node past
    // the slots the error is about the node, so the node must be checked before the key count.
    Bytes longTrack = chunk(0xB020, u16s({0}) + Bytes(8, 0) + u32s({1000}));
    // The file has two objects, a and b, so keyframe positions 0 and 1 exist. An empty keyNode
    // names nothing but still takes a position, which pushes the node after it past the end.
    const struct Case {
        const char* what;
        Bytes keyframer;
        std::string error;
    } cases[] = {
        {"a good hierarchy", keyNode(header("a", 0xFFFF)) + keyNode(header("b", 0)), ""},
        {"a name of no node", keyNode(header("z", 0xFFFF)), "Bad keyframer node"},
        {"a node past the node list", keyNode({}) + keyNode({}) + keyNode(header("a", 0xFFFF)),
         "Bad keyframer node"},
        {"a dummy past the node list",
         keyNode({}) + keyNode({}) + keyNode({}) + keyNode(header("$$$DUMMY", 0xFFFF)),
         "Bad keyframer node"},
        {"an instance name past the node list",
         keyNode({}) + keyNode({}) + keyNode(chunk(0xB011, text("x"))), "Bad keyframer node"},
        {"a track past the slots", keyNode({}) + keyNode({}) + keyNode(longTrack),
         "Bad keyframer node"},
        {"keys past the track", keyNode(longTrack), "Bad chunk length"},
        {"a parent past the nodes", keyNode(header("a", 2)), "out of range"},
        {"a node its own parent", keyNode(header("a", 0)), "Bad node parent"},
        {"a cycle of two", keyNode(header("a", 1)) + keyNode(header("b", 0)), "Bad node parent"},
        {"a dummy's cycle", keyNode(header("$$$DUMMY", 0)), "Bad node parent"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importError(objectsWithKeyframer({"a", "b"}, c.keyframer)), c.error) << c.what;
}

TEST(Import3ds, DummiesAndInstanceNamesTakeTheKeyframePosition) {
    // Keyframe node 1 refers forward to node 2 as its parent before the dummy at 0 moves it.
    const Bytes file = objectsWithKeyframer(
        {"a", "b", "c"}, keyNode(header("$$$DUMMY", 0xFFFF)) +
                             keyNode(header("a", 3) + chunk(0xB011, text("a1"))) +
                             keyNode(header("b", 0)) + keyNode(header("c", 0)));
    ConstructRef c = importBytes(file);
    // Three objects and the dummy, which becomes a node of its own at keyframe position 0 and
    // moves the objects up by one.
    ASSERT_EQ(c->getNodeCount(), 4u);
    EXPECT_EQ(c->getNode(0).name, "$$$DUMMY");
    EXPECT_EQ(c->getNode(1).name, "a1");
    EXPECT_EQ(c->getNode(1).parent, 3u) << "the link follows c to its new position";
    EXPECT_EQ(c->getNode(3).firstChild, 1u);
    EXPECT_EQ(c->getNode(2).parent, 0u);
    EXPECT_EQ(c->getNode(3).parent, 0u);
    // Children are linked in at the front: b joins the dummy first and c after it, so c is the
    // first child and b its next sibling.
    EXPECT_EQ(c->getNode(0).firstChild, 3u);
    EXPECT_EQ(c->getNode(3).nextSibling, 2u);
}

TEST(Import3ds, MaterialsColoursAndTextureNames) {
    // Writes a diffuse colour in one or more forms, in the order given. Just the red byte is set,
    // so one channel tells which form was used.
    auto colours = [](std::initializer_list<std::pair<uint16_t, uint8_t>> forms) {
        Bytes b;
        for (const auto& f : forms)
            b = b + chunk(f.first, {f.second, 0, 0});
        return chunk(0xA020, b);
    };
    // A texture map chunk holds the file name in a chunk of its own.
    auto mapOf = [](const std::string& name) { return chunk(0xA200, chunk(0xA300, text(name))); };
    const Bytes file = mainOf(editorOf(
        chunk(0xAFFF, colours({{0x0011, 51}})) +                     // no name
        materialOf("Both", colours({{0x0012, 102}, {0x0011, 51}})) + // linear first
        materialOf("Late", colours({{0x0011, 51}, {0x0012, 153}}) +
                               chunk(0xA010, chunk(0x0011, {255, 255, 255}))) +
        materialOf("Twice", colours({{0x0011, 10}})) +
        materialOf("Twice", colours({{0x0011, 204}})) +
        materialOf("Mapped", mapOf("") + mapOf("a.tga") + mapOf("sub/b.tga")) +
        materialOf("Outside", mapOf("../x.bmp") + mapOf("/etc/x.bmp") + mapOf("sub\\..\\y.tga") +
                                  mapOf("C:x.tga")) +
        object("A", meshOf(vertices(TRIANGLE) +
                           faces({{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
                                 group("", {0}) + group("Both", {1}) + group("Late", {2}) +
                                     group("Twice", {3}) + group("Mapped", {4}) +
                                     group("Outside", {5}))))));
    TextureRequests textures;
    ConstructRef c = importBytes(file, &textures);
    const auto& mesh = *meshesOf(*c).at(0);
    // Red over 255 gives these: 51, 102, 153 and 204. The nameless material answers to the empty
    // group name; form 0x0012 wins whether it comes before or after 0x0011, and a white 0xA010
    // colour does not disturb it; of two materials with one name the later counts.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (size_t part = 0; part < 4; ++part)
        EXPECT_FLOAT_EQ(materialOf(mesh, part).getColor()[0], expected[part]) << part;
    // Mapped asks for its two named files in order and nothing for the empty name. The names in
    // Outside climb out of the folder, start at a root or name a drive, with either kind of slash,
    // and lead to no request.
    EXPECT_EQ(textures.paths, (std::vector<std::string>{"Levels/a.tga", "Levels/sub/b.tga"}));
    EXPECT_TRUE(materialOf(mesh, 4).hasTexture());
    EXPECT_FALSE(materialOf(mesh, 5).hasTexture());

    TextureRequests bare;
    importBytes(file, &bare, "");
    EXPECT_EQ(bare.paths, (std::vector<std::string>{"a.tga", "sub/b.tga"}))
        << "no model path: the name alone";
}

TEST(Import3ds, UngroupedFacesGoToADefaultPartWithoutThoseMissingACorner) {
    const Bytes file = mainOf(editorOf(
        object("A", meshOf(vertices(TRIANGLE) + faces({{0, 1, 2}, {0, 0x8000, 1}, {2, 1, 0}},
                                                      chunk(0x4150, u32s({1, 1, 1})))))));
    ConstructRef c = importBytes(file);
    const auto& mesh = *meshesOf(*c).at(0);
    ASSERT_EQ(mesh.getParts().size(), 1u);
    // Corner 0x8000 counts as missing, so the middle face is dropped and the first and third
    // remain.
    EXPECT_EQ(mesh.getParts()[0].count, 2u);
    EXPECT_TRUE(materialOf(mesh, 0).isLit());
    ASSERT_EQ(mesh.getFaces().size(), 2u);
    // Imported face 1 is the file's third face, {2, 1, 0}, so its first corner is vertex 2.
    EXPECT_EQ(position(mesh, 1, 0), TRIANGLE[2]);
    // The nested smoothing chunk is not read: the two faces, back to back, find no common
    // group and keep vertices of their own, with opposite normals.
    EXPECT_EQ(mesh.getVertexCount(), 6u);
    // Corners 0, 1, 2 run counter-clockwise seen from +z; the other face has them reversed and
    // looks the other way.
    EXPECT_NEAR(mesh.getVertex(mesh.getFaces()[0].index[0]).nz, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh.getVertex(mesh.getFaces()[1].index[0]).nz, -1.0f, 1e-6f);
}

TEST(Import3ds, SmoothingMasksNameTheirLowestGroup) {
    // Two triangles folded 30 degrees about a shared edge: the same group keeps the edge's
    // vertices (with normals between the faces'), different groups split them.
    const std::vector<std::array<float, 3>> folded = {
        {0, 0, 0},
        {1, 0, 0},
        {0.5f, 1, 0},
        {0.5f, float(-std::cos(M_PI / 6)), float(std::sin(M_PI / 6))}};
    // The lowest set bit decides. Bits 3 and 5 against bit 3 both give group 3, so the edge is
    // shared; bit 5 against bit 3 differ. A mask of 0 matches another 0 but not bit 31.
    const struct Case {
        uint32_t first, second;
        size_t vertices;
    } cases[] = {
        {(1u << 3) | (1u << 5), 1u << 3, 4}, {0, 0, 4}, {1u << 5, 1u << 3, 6}, {0, 1u << 31, 6}};
    for (const Case& k : cases) {
        ConstructRef c = importBytes(
            mainOf(editorOf(object("A", meshOf(vertices(folded) + faces({{0, 1, 2}, {1, 0, 3}}) +
                                               smoothing({k.first, k.second}))))));
        // Sharing the edge leaves the four vertices of the file; splitting it gives the triangles
        // three apiece, 6 in total.
        EXPECT_EQ(meshesOf(*c).at(0)->getVertexCount(), k.vertices)
            << k.first << " and " << k.second;
    }
    // With two groups, the smoothing values go to the faces in group order.
    ConstructRef c = importBytes(mainOf(editorOf(
        materialOf("M") +
        object("A", meshOf(vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) +
                           faces({{0, 1, 2}, {1, 3, 2}}, group("M", {1}) + group("M", {0})) +
                           smoothing({1, 1}))))));
    EXPECT_EQ(meshesOf(*c).at(0)->getVertexCount(), 4u);
    // The first group lists face 1, {1, 3, 2}, so that face is imported first and its second
    // corner is vertex 3. Equal masks keep the common edge whole, hence the four vertices above.
    EXPECT_EQ(position(*meshesOf(*c).at(0), 0, 1), (std::array<float, 3>{1, 1, 0}));
}

TEST(Import3ds, LocalMatrixBringsTheVerticesIntoTheNodesSpace) {
    // The twelve floats are three rows of the rotation and then the translation.
    auto withMatrix = [](std::initializer_list<float> m) {
        return importBytes(
            mainOf(editorOf(object("A", meshOf(vertices({{1, 2, 3}, {2, 2, 3}, {1, 3, 3}}) +
                                               faces({{0, 1, 2}}) + chunk(0x4160, f32s(m)))))));
    };
    ConstructRef identity = withMatrix({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    // An identity matrix sets no flag in the rest transform, and the vertices stay as written.
    EXPECT_EQ(identity->getRestTransform(0).getFlags(), 0u);
    EXPECT_EQ(position(*meshesOf(*identity).at(0), 0, 0), (std::array<float, 3>{1, 2, 3}));

    ConstructRef moved = withMatrix({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3});
    EXPECT_EQ(moved->getRestTransform(0).getTranslation(), Vector3f(1, 2, 3));
    EXPECT_FALSE(moved->getRestTransform(0).hasRotation());
    // The translation moves to the node and is taken off the vertices: (1, 2, 3) becomes the
    // origin and (2, 2, 3) becomes (1, 0, 0). Node and vertex together still give the file's
    // position.
    EXPECT_EQ(position(*meshesOf(*moved).at(0), 0, 0), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(position(*meshesOf(*moved).at(0), 0, 1), (std::array<float, 3>{1, 0, 0}));

    // Rows of a turn by +90 degrees about z, read as rows and turned back: the rest rotation
    // maps x to -y, and the vertices are given in the node's own space.
    ConstructRef turned = withMatrix({0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0});
    Vector3f x(1, 0, 0);
    turned->getRestTransform(0).transformPoint(x);
    EXPECT_NEAR(x[0], 0.0f, 1e-6f);
    EXPECT_NEAR(x[1], -1.0f, 1e-6f);
    Vector3f p(1, 2, 3);
    // The inverse turn takes (1, 2, 3) to (-2, 1, 3), which is what the mesh must store for the
    // rest transform to bring it back.
    turned->getRestTransform(0).inverseTransformPoint(p);
    const auto stored = position(*meshesOf(*turned).at(0), 0, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(stored[k], p[k], 1e-5f);
}

TEST(Import3ds, KeyframerTracksFramesAndRotationChains) {
    // Writes a track of x positions: a zero word, eight zero bytes, the key count, then the frame,
    // a zero word and three floats per key.
    auto positionTrack = [](std::initializer_list<std::pair<uint32_t, float>> keys) {
        Bytes b = u16s({0}) + Bytes(8, 0) + u32s({uint32_t(keys.size())});
        for (const auto& k : keys)
            b = b + u32s({k.first}) + u16s({0}) + f32s({k.second, 0, 0});
        return chunk(0xB020, b);
    };
    auto rotationTrack = [](std::initializer_list<float> angles) {
        // Bits above the low 16 are set in the count on purpose. Read whole, it would claim over
        // 300000 keys and run past the chunk.
        Bytes b = u16s({0}) + Bytes(8, 0) + u32s({uint32_t(angles.size()) | 0x50000u});
        uint32_t frame = 0;
        for (float a : angles)
            b = b + u32s({frame++ * 10}) + u16s({0}) + f32s({a, 0, 0, 1});
        // Keys are 10 frames apart, starting at 0, and hold the angle in radians before the axis,
        // here z.
        return chunk(0xB021, b);
    };
    const Bytes file = objectsWithKeyframer(
        {"a", "b", "c"}, chunk(0xB008, u32s({0, 100})) +
                             keyNode(header("a", 0xFFFF) + positionTrack({{0, 0}, {70000, 10}})) +
                             keyNode(header("b", 0xFFFF) + chunk(0xB013, f32s({5, 5, 5})) +
                                     rotationTrack({1.5707964f})) +
                             keyNode(header("c", 0xFFFF) + rotationTrack({0.5f, 0.25f, 0.125f})) +
                             keyframer(keyNode(header("a", 1))));
    ConstructRef c = importBytes(file);
    ASSERT_EQ(c->getAnimationCount(), 1u);
    // The inner section would make node 1 the parent of node 0 if it were read.
    EXPECT_EQ(c->getNode(0).parent, NONE) << "a second keyframer section is passed over";
    Construct::Pose pose = c->createPose();
    const Construct::Animation& animation = c->getAnimation(0);
    EXPECT_EQ(animation.getLength(), 100u);

    // Frame numbers also keep their low 16 bits: 70000 - 65536 = 4464. Time 2232 is half of that,
    // so x is half of 10.
    animation.evaluate(pose, 2232, c->getRestTransforms());
    EXPECT_FLOAT_EQ(pose[0].getTranslation()[0], 5.0f) << "frame 70000 reads as 4464";
    // The file's angle of 1.5707964 is a quarter turn, and the importer reverses its sense, hence
    // -90.
    const TQuaternion quarter = TQuaternion::fromAxisAngle(-90, Vector3f(0, 0, 1));
    EXPECT_NEAR(pose[1].getRotation().w, quarter.w, 1e-6f);
    EXPECT_NEAR(pose[1].getRotation().z, quarter.z, 1e-6f);

    // Each stored rotation is relative to the one before: -0.5, then -0.75, then -0.875 rad.
    const float degrees = 57.29578f;
    const float chain[] = {0.5f, 0.75f, 0.875f};
    // The times 0, 10 and 20 fall exactly on keys, so the sums 0.5, 0.75 and 0.875 are compared
    // without interpolation between them.
    for (int k = 0; k < 3; ++k) {
        animation.evaluate(pose, float(k * 10), c->getRestTransforms());
        const TQuaternion expected =
            TQuaternion::fromAxisAngle(-chain[k] * degrees, Vector3f(0, 0, 1));
        EXPECT_NEAR(pose[2].getRotation().w, expected.w, 1e-5f) << k;
        EXPECT_NEAR(pose[2].getRotation().z, expected.z, 1e-5f) << k;
    }
}

TEST(Import3ds, AnObjectWithoutAMeshStillTakesANodePosition) {
    ConstructRef c = importBytes(objectsWithKeyframer(
        {"empty", "b"},
        keyNode(header("empty", 0xFFFF)) + keyNode(header("b", 0) + chunk(0xB011, text("b2")))));
    // Were the object without a mesh left out, b would move to position 0 and keyframe node 1
    // would have no node to rename.
    ASSERT_EQ(c->getNodeCount(), 2u);
    EXPECT_TRUE(meshesOf(*c).empty());
    EXPECT_EQ(c->getNode(1).name, "b2");
    EXPECT_EQ(c->getNode(1).parent, 0u);
}

TEST(WeldVertices, MergesExactCopiesInOrderAndCountsWhatTheMeshUses) {
    MeshRef mesh = makeMesh(
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-0.0f, 0, 0}, {NAN, 0, 0}, {NAN, 0, 0}, {1, 0, 0}},
        {{0, 1, 2}, {3, 4, 5}, {6, 2, 1}});
    // The mesh has no texture coordinates switched on, so this difference must not keep vertex 2
    // apart from vertex 0.
    mesh->editVertex(2).u = 0.5f;
    ConstructImporter3DS::weldVertices(*mesh);
    ASSERT_EQ(mesh->getVertexCount(), 4u)
        << "NaN equals nothing, -0 equals 0, untextured uv don't count";
    // Old vertices 0 to 6 map to 0, 1, 0, 0, 2, 3, 1: new numbers follow first appearance, and the
    // two NaN vertices stay separate.
    const uint32_t expected[3][3] = {{0, 1, 0}, {0, 2, 3}, {1, 0, 1}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(mesh->getFaces()[f].index[k], expected[f][k]) << f << "," << k;

    MeshRef textured = makeMesh({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 1, 2}});
    textured->editVertex(1).u = 0.5f;
    textured->editVertex(2).nx = 1.0f;
    textured->setTextureCoordinates(true);
    Quor::Std::Ref<Quor::Graphics::FullMaterial> mapped(new Quor::Graphics::FullMaterial());
    mapped->editLayer(0).setTexture(QuorTest::makeTestTexture());
    // The coordinates count here because the flag is set and a part has a texture. Vertex 1 stays
    // apart by its u, while vertices 0 and 2 merge, as normals are off.
    textured->addPart(Quor::Geometry::MeshPart(mapped.get(), 1));
    ConstructImporter3DS::weldVertices(*textured);
    EXPECT_EQ(textured->getVertexCount(), 2u) << "texture coordinates count, normals don't";

    MeshRef lit = makeMesh({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 1, 2}});
    lit->editVertex(1).nx = 1.0f;
    lit->editVertex(2).u = 0.5f;
    // The flag alone is not enough: with no textured part, vertex 2 still merges with vertex 0,
    // and vertex 1 stays apart by its normal.
    lit->setTextureCoordinates(true);
    lit->setNormals(true);
    ConstructImporter3DS::weldVertices(*lit);
    EXPECT_EQ(lit->getVertexCount(), 2u) << "normals count, untextured coordinates don't";
}

// The plain way, each vertex against every later one, gives the same vertices and faces.
TEST(WeldVertices, HashingGivesThePairwiseResult) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 5);
    // Six values of x, two of y and a zero of either sign in z make at most 12 distinct positions
    // for 400 vertices, so there are many duplicates. Since -0 equals 0, a hash must treat the two
    // alike.
    std::vector<std::array<float, 3>> positions;
    for (int i = 0; i < 400; ++i)
        positions.push_back(
            {float(pick(random)), float(pick(random) % 2), pick(random) == 0 ? -0.0f : 0.0f});
    std::vector<std::array<uint32_t, 3>> faces;
    // The bound stops before an incomplete triple: 133 faces use 399 vertices, and the last vertex
    // belongs to none.
    for (uint32_t i = 0; i + 2 < positions.size(); i += 3)
        faces.push_back({i, i + 1, i + 2});
    MeshRef fast = makeMesh(positions, faces);
    ConstructImporter3DS::weldVertices(*fast);

    // Maps an old vertex to its new number; -1 means not yet placed.
    std::vector<int> map(positions.size(), -1);
    std::vector<std::array<float, 3>> out;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (map[i] >= 0)
            continue;
        map[i] = int(out.size());
        for (size_t j = i + 1; j < positions.size(); ++j)
            if (map[j] < 0 && positions[j][0] == positions[i][0] &&
                positions[j][1] == positions[i][1] && positions[j][2] == positions[i][2])
                map[j] = int(out.size());
        // Appending after the inner loop keeps out.size() equal to the new vertex's number while
        // its later copies are being mapped.
        out.push_back(positions[i]);
    }
    ASSERT_EQ(fast->getVertexCount(), out.size());
    for (size_t v = 0; v < out.size(); ++v) {
        const auto& got = fast->getVertex(v);
        // A plain comparison cannot tell -0 from 0, so the sign bit shows which of the equal
        // vertices was kept.
        EXPECT_EQ(std::signbit(got.z), std::signbit(out[v][2])) << "the first of equals stays";
        EXPECT_EQ(got.x, out[v][0]);
    }
    for (size_t f = 0; f < faces.size(); ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(fast->getFaces()[f].index[k], uint32_t(map[faces[f][k]]));
}
