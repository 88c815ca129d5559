// WAV and 3DS writers: RIFF sizes and pad bytes, and a 3DS chunk tree whose every length
// covers exactly its header, data and sub-chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/tools/formats/ReadBack.h"
#include "tools/formats/Chunk3dsWriter.h"
#include "tools/formats/Model3ds.h"
#include "tools/formats/Riff.h"
#include "tools/formats/Wav.h"

using namespace Tools::Formats;
using QuorTest::u16At;
using QuorTest::u32At;

namespace {

// The start is the offset of the chunk's header, and the length counts that 6-byte header, so the
// content ends at start + length.
struct Chunk {
    std::uint16_t id;
    std::size_t start, length;
};

// Chunks of a 3DS file whose content is all sub-chunks (or data followed by sub-chunks, with
// the data's size given by dataSize).
std::vector<Chunk> children(const Bytes& b, const Chunk& parent, std::size_t dataSize = 0) {
    std::vector<Chunk> out;
    // Data in front of the sub-chunks has no header of its own, so the caller must know its size;
    // a wrong dataSize makes data bytes be read as a chunk header.
    std::size_t at = parent.start + 6 + dataSize;
    const std::size_t end = parent.start + parent.length;
    while (at < end) {
        EXPECT_LE(at + 6, end);
        const Chunk c{u16At(b, at), at, u32At(b, at + 2)};
        EXPECT_GE(c.length, 6u);
        EXPECT_LE(at + c.length, end) << "chunk 0x" << std::hex << c.id << " runs past its parent";
        out.push_back(c);
        at += c.length;
    }
    // The last sub-chunk must end exactly where the parent does, so stray bytes between the two
    // fail the test.
    EXPECT_EQ(at, end);
    return out;
}

// Returns the first match as a pointer into the caller's vector, so that vector has to stay alive
// and unchanged while the pointer is used. The tests below keep each list in a named variable for
// this reason.
const Chunk* find(const std::vector<Chunk>& chunks, std::uint16_t id) {
    for (const Chunk& c : chunks)
        if (c.id == id)
            return &c;
    return nullptr;
}

// A small scene that encodes without error: the group's material exists, its faces exist, the
// corners stay within the four vertices, and uvs and smoothing match their counts. The refusal
// test breaks one of these at a time, and the tree test relies on the exact counts and name
// lengths.
Scene3ds tinyScene() {
    Scene3ds scene;
    scene.materials.push_back(
        Material3ds{"Paint", Rgb{1, 2, 3}, Rgb{200, 10, 20}, Rgb{9, 9, 9}, "Steel.tga"});
    Mesh3ds m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5f}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m.faces = {{0, 1, 2, 7}, {1, 3, 2, 7}};
    m.groups = {{"Paint", {0, 1}}};
    // One value per face; the second is 8, which the tree test looks for.
    m.smoothing = {1, 1 << 3};
    m.matrix[9] = 2.5f;
    scene.objects.push_back(Object3ds{"Shoe", {m}});
    scene.hasKeyframer = true;
    scene.nodes.push_back(KeyNode3ds{"Shoe", 0xFFFF, {}, {{0, {0, 0, 1}}}, {{0, 0, {0, 0, 1}}}});
    return scene;
}

} // namespace

TEST(WavWriter, CanonicalPcmHeader) {
    // Both ends of the 16-bit range are included, so clipping or a wrong sign would show.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
    const Bytes b = encodeWavPcm16(samples, 22050);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own 8-byte header: 54 - 8 = 46.
    EXPECT_EQ(u32At(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(&b[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32At(b, 16), 16u);
    EXPECT_EQ(u16At(b, 20), 1); // PCM
    EXPECT_EQ(u16At(b, 22), 1); // mono
    EXPECT_EQ(u32At(b, 24), 22050u);
    // 22050 samples of 2 bytes on one channel.
    EXPECT_EQ(u32At(b, 28), 44100u); // bytes per second
    EXPECT_EQ(u16At(b, 32), 2);      // block align
    EXPECT_EQ(u16At(b, 34), 16);
    EXPECT_EQ(std::memcmp(&b[36], "data", 4), 0);
    EXPECT_EQ(u32At(b, 40), 10u);
    EXPECT_EQ(u16At(b, 44 + 2 * 1), 1000);
    EXPECT_EQ(u16At(b, 44 + 2 * 3), 0x7FFF);
    // The two's complement form of -32768.
    EXPECT_EQ(u16At(b, 44 + 2 * 4), 0x8000);

    // Four samples make two stereo frames of 4 bytes, and 8000 frames a second give 32000 bytes.
    const Bytes stereo = encodeWavPcm16({1, 2, 3, 4}, 8000, 2);
    EXPECT_EQ(u16At(stereo, 22), 2);
    EXPECT_EQ(u32At(stereo, 28), 32000u);
    EXPECT_EQ(u16At(stereo, 32), 4);
    // Three samples can't be split into whole stereo frames.
    EXPECT_THROW(encodeWavPcm16({1, 2, 3}, 8000, 2), std::invalid_argument);
}

TEST(RiffWriter, OddChunksArePaddedAndCountedInTheList) {
    RiffWriter riff;
    riff.beginList("RIFF", "TEST");
    riff.chunk("odd ", Bytes{1, 2, 3});
    riff.chunk("even", Bytes{4, 5});
    riff.endList();
    const Bytes b = riff.take();
    // The list's 26 is 4 for its type, 8 + 3 + 1 for the odd chunk and 8 + 2 for the even one. The
    // pad byte counts in the list, while the odd chunk's own size stays 3.
    const std::uint8_t expected[] = {'R', 'I', 'F', 'F', 26, 0, 0, 0, 'T', 'E', 'S', 'T',
                                     'o', 'd', 'd', ' ', 3,  0, 0, 0, 1,   2,   3,   0,
                                     'e', 'v', 'e', 'n', 2,  0, 0, 0, 4,   5};
    ASSERT_EQ(b.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(b.data(), expected, sizeof expected), 0);

    RiffWriter open;
    open.beginList("RIFF", "WAVE");
    // A list that is still open has no final size yet, so taking the bytes must fail.
    EXPECT_THROW(open.take(), std::logic_error);
    // RIFF ids are exactly four characters.
    EXPECT_THROW(open.chunk("toolong", {}), std::invalid_argument);
}

TEST(Chunk3dsWriter, LengthsCountHeaderDataAndChildren) {
    Chunk3dsWriter w;
    w.begin(0x4D4D);
    w.begin(0x0002);
    w.u32(3);
    w.end();
    w.begin(0xA000);
    w.string("ab");
    w.end();
    w.end();
    const Bytes b = w.take();
    // Lengths nest: 6 + 4 = 10 for the number, 6 + 3 = 9 for "ab" with its zero, and 6 + 10 + 9 =
    // 25 for the outer chunk. Ids are little-endian as well, so 0xA000 appears as 00 A0.
    const std::uint8_t expected[] = {0x4D, 0x4D, 25, 0,    0,    0, 0x02, 0x00, 10, 0,   0,   0, 3,
                                     0,    0,    0,  0x00, 0xA0, 9, 0,    0,    0,  'a', 'b', 0};
    ASSERT_EQ(b.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(b.data(), expected, sizeof expected), 0);

    Chunk3dsWriter strings;
    // The limit is 99 characters without the terminating zero.
    EXPECT_NO_THROW(strings.string(std::string(99, 'x')));
    EXPECT_THROW(strings.string(std::string(100, 'x')), std::invalid_argument);
    // No chunk was begun on this writer, so there is none to end.
    EXPECT_THROW(strings.end(), std::logic_error);
}

TEST(Model3dsEncoder, ChunkTreeHoldsTheMeshMaterialsAndKeyframer) {
    const Bytes b = encode3ds(tinyScene());
    // The root has no parent to be listed under, so its header is read by hand; its length must be
    // the whole file.
    const Chunk main{u16At(b, 0), 0, u32At(b, 2)};
    ASSERT_EQ(main.id, 0x4D4D);
    ASSERT_EQ(main.length, b.size());
    const auto top = children(b, main);
    const Chunk* editor = find(top, 0x3D3D);
    const Chunk* keyframer = find(top, 0xB000);
    // Stops the test before a null pointer from find is dereferenced below.
    ASSERT_TRUE(editor && keyframer);

    const auto sections = children(b, *editor);
    const Chunk* material = find(sections, 0xAFFF);
    const Chunk* object = find(sections, 0x4000);
    ASSERT_TRUE(material && object);
    const auto materialParts = children(b, *material);
    const Chunk* diffuse = find(materialParts, 0xA020);
    ASSERT_TRUE(diffuse);
    const auto diffuseForms = children(b, *diffuse);
    // The diffuse colour is stored in two forms, each 6 + 3 bytes, and both must hold the same
    // values. Red comes first here, unlike in the BMP and TGA pixels.
    ASSERT_EQ(diffuseForms.size(), 2u);
    for (const Chunk& c : diffuseForms) {
        EXPECT_EQ(c.length, 9u);
        EXPECT_EQ(b[c.start + 6], 200);
        EXPECT_EQ(b[c.start + 8], 20);
    }
    const Chunk* map = find(materialParts, 0xA200);
    ASSERT_TRUE(map);
    const auto mapParts = children(b, *map);
    const Chunk* mapName = find(mapParts, 0xA300);
    ASSERT_TRUE(mapName);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[mapName->start + 6])), "Steel.tga");

    // The object's name and its zero, 5 bytes, come before the mesh chunk.
    const auto meshes = children(b, *object, std::strlen("Shoe") + 1);
    ASSERT_EQ(meshes.size(), 1u);
    const auto parts = children(b, meshes[0]);
    std::vector<std::uint16_t> order;
    for (const Chunk& c : parts)
        order.push_back(c.id);
    // The order is compared as well as the ids, and the indexed checks on parts below depend on
    // it.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{0x4110, 0x4140, 0x4160, 0x4120, 0x4150}));
    // Header, a 16-bit count, then four positions of three floats.
    EXPECT_EQ(parts[0].length, 6u + 2u + 4u * 12u);
    EXPECT_EQ(u16At(b, parts[0].start + 6), 4);
    // Twelve floats, the mesh matrix.
    EXPECT_EQ(parts[2].length, 6u + 48u);
    const Chunk& faces = parts[3];
    EXPECT_EQ(u16At(b, faces.start + 6), 2);
    // Face records start at 8, after the header and count, and take 8 bytes each. The second face
    // is {1, 3, 2}, so the 16-bit value 2 bytes into its record is 3.
    EXPECT_EQ(u16At(b, faces.start + 8 + 8 + 2), 3); // second face, corner b
    // Groups are sub-chunks of the face list and follow the count and both face records, 18 bytes
    // of data.
    const auto groups = children(b, faces, 2 + 8 * 2);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, 0x4130);
    // Header, "Paint" with its zero, a 16-bit count and two 16-bit face numbers.
    EXPECT_EQ(groups[0].length, 6u + 6u + 2u + 4u);
    EXPECT_EQ(parts[4].length, 6u + 8u);
    // The second smoothing value, past the 6-byte header and the first 4-byte value: 1 << 3.
    EXPECT_EQ(u32At(b, parts[4].start + 10), 8u);

    const auto keys = children(b, *keyframer);
    const Chunk* node = find(keys, 0xB002);
    ASSERT_TRUE(node && find(keys, 0xB008));
    const auto nodeParts = children(b, *node);
    const Chunk* header = find(nodeParts, 0xB010);
    const Chunk* rotation = find(nodeParts, 0xB021);
    ASSERT_TRUE(header && rotation);
    // "Shoe" with its zero takes 5 bytes and three 16-bit values follow; the last of them is the
    // node's 0xFFFF.
    EXPECT_EQ(header->length, 6u + 5u + 6u);
    EXPECT_EQ(u16At(b, header->start + 6 + 5 + 4), 0xFFFF);
    // A 14-byte track header, whose last four bytes are the key count read below, and one key of
    // 22 bytes.
    EXPECT_EQ(rotation->length, 6u + 14u + 22u);
    EXPECT_EQ(u32At(b, rotation->start + 6 + 10), 1u);
}

TEST(Model3dsEncoder, RefusesMeshesTheFormatCantHold) {
    using Edit = std::function<void(Scene3ds&)>;
    // Each edit spoils one property of the valid scene, mostly by a single step past the limit:
    // corner 4 with vertices 0 to 3, or face 2 with faces 0 and 1.
    const std::pair<const char*, Edit> cases[] = {
        {"corner past the vertices", [](Scene3ds& s) { s.objects[0].meshes[0].faces[0].c = 4; }},
        {"uv count", [](Scene3ds& s) { s.objects[0].meshes[0].uvs.pop_back(); }},
        {"smoothing count", [](Scene3ds& s) { s.objects[0].meshes[0].smoothing.push_back(1); }},
        {"unknown material",
         [](Scene3ds& s) { s.objects[0].meshes[0].groups[0].material = "Other"; }},
        {"group face past the faces",
         [](Scene3ds& s) { s.objects[0].meshes[0].groups[0].faces.push_back(2); }},
        {"too many vertices",
         [](Scene3ds& s) {
             // The count 32768 would fit an unsigned 16-bit field, so the encoder's limit must be
             // lower. Clearing the uvs keeps four leftover ones from causing the refusal by their
             // mismatched count.
             s.objects[0].meshes[0].positions.resize(32768);
             s.objects[0].meshes[0].uvs.clear();
         }},
        {"long name", [](Scene3ds& s) { s.objects[0].name = std::string(100, 'n'); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        // A fresh scene for each case, so that an earlier edit can't be the reason for a later
        // refusal.
        Scene3ds scene = tinyScene();
        edit(scene);
        EXPECT_THROW(encode3ds(scene), std::invalid_argument);
    }
}
