/*
 * Serialises a scene of materials, objects and keyframe nodes into one tree of 3DS chunks. The
 * meshes are checked before the first byte is written, and the mesh writer relies on that when it
 * narrows counts to 16 bits. Each helper takes the shared chunk writer and leaves it at the depth
 * it found, so the order of calls in encode3ds is the order of the tree. String lengths and track
 * key counts are checked during writing, and a throw there drops the partial output.
 */
#include "tools/formats/Model3ds.h"

#include <stdexcept>

#include "tools/formats/Chunk3dsWriter.h"

namespace Tools::Formats {

namespace {

// The largest value of a signed 16-bit integer, as the mesh counts are written with i16.
constexpr std::size_t MAX_COUNT = 32767;

void colourChunk(Chunk3dsWriter& w, std::uint16_t id, Rgb c) {
    w.begin(id);
    for (std::uint16_t form : {std::uint16_t{0x0011}, std::uint16_t{0x0012}}) {
        w.begin(form);
        w.u8(c.r);
        w.u8(c.g);
        w.u8(c.b);
        w.end();
    }
    w.end();
}

void material(Chunk3dsWriter& w, const Material3ds& m) {
    w.begin(0xAFFF);
    w.begin(0xA000);
    w.string(m.name);
    w.end();
    colourChunk(w, 0xA010, m.ambient);
    colourChunk(w, 0xA020, m.diffuse);
    colourChunk(w, 0xA030, m.specular);
    if (!m.textureFile.empty()) {
        w.begin(0xA200);
        w.begin(0x0030);
        w.i16(100);
        w.end();
        w.begin(0xA300);
        w.string(m.textureFile);
        w.end();
        w.end();
    }
    w.end();
}

// Takes the scene as well because groups refer to materials by name. It has to run before mesh,
// which repeats none of these checks.
void checkMesh(const Mesh3ds& mesh, const Scene3ds& scene) {
    if (mesh.positions.size() > MAX_COUNT || mesh.faces.size() > MAX_COUNT)
        throw std::invalid_argument("a 3DS mesh holds at most 32767 vertices and faces");
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size())
        throw std::invalid_argument("3DS texture coordinates must match the vertices");
    if (!mesh.smoothing.empty() && mesh.smoothing.size() != mesh.faces.size())
        throw std::invalid_argument("3DS smoothing groups must match the faces");
    // Corners count from zero: with 4 vertices, 3 passes and 4 throws.
    for (const Face3ds& f : mesh.faces)
        if (f.a >= mesh.positions.size() || f.b >= mesh.positions.size() ||
            f.c >= mesh.positions.size())
            throw std::invalid_argument("3DS face corner past the vertices");
    // Groups without faces are checked too, so an unknown material name throws even where mesh
    // would leave the group out.
    for (const MaterialGroup3ds& g : mesh.groups) {
        bool known = false;
        for (const Material3ds& m : scene.materials)
            known = known || m.name == g.material;
        if (!known)
            throw std::invalid_argument("3DS material group names an unknown material: " +
                                        g.material);
        if (g.faces.size() > MAX_COUNT)
            throw std::invalid_argument("a 3DS material group holds at most 32767 faces");
        for (std::uint16_t face : g.faces)
            if (face >= mesh.faces.size())
                throw std::invalid_argument("3DS material group face past the faces");
    }
}

void mesh(Chunk3dsWriter& w, const Mesh3ds& m) {
    w.begin(0x4100);

    w.begin(0x4110);
    w.i16(static_cast<std::int16_t>(m.positions.size()));
    for (const Vec3f& p : m.positions) {
        w.f32(p.x);
        w.f32(p.y);
        w.f32(p.z);
    }
    w.end();

    if (!m.uvs.empty()) {
        w.begin(0x4140);
        w.i16(static_cast<std::int16_t>(m.uvs.size()));
        for (const Vec2f& t : m.uvs) {
            w.f32(t.x);
            w.f32(t.y);
        }
        w.end();
    }

    w.begin(0x4160);
    for (float v : m.matrix)
        w.f32(v);
    w.end();

    // This chunk stays open over the material groups below, because they are its sub-chunks and
    // its length has to take them in.
    w.begin(0x4120);
    w.i16(static_cast<std::int16_t>(m.faces.size()));
    for (const Face3ds& f : m.faces) {
        w.u16(f.a);
        w.u16(f.b);
        w.u16(f.c);
        w.u16(f.flags);
    }
    for (const MaterialGroup3ds& g : m.groups) {
        // A group without faces gets no chunk.
        if (g.faces.empty())
            continue;
        w.begin(0x4130);
        w.string(g.material);
        w.i16(static_cast<std::int16_t>(g.faces.size()));
        for (std::uint16_t face : g.faces)
            w.u16(face);
        w.end();
    }
    w.end();

    if (!m.smoothing.empty()) {
        w.begin(0x4150);
        for (std::uint32_t s : m.smoothing)
            w.u32(s);
        w.end();
    }

    w.end();
}

// Writes the 14 bytes ahead of a track's keys. The caller must follow with exactly as many keys as
// it announces here, since the count isn't patched later.
void trackHeader(Chunk3dsWriter& w, std::size_t keys) {
    if (keys > 0xFFFF)
        throw std::invalid_argument("a 3DS track holds at most 65535 keys");
    w.u16(0); // flags
    w.u32(0); // reserved
    w.u32(0);
    w.u32(static_cast<std::uint32_t>(keys));
}

// The index is the node's place in scene.nodes and becomes its id; the parent fields of other
// nodes refer to it, so a child of the first node has parent 0. Reordering the nodes means
// renumbering the parents.
void keyNode(Chunk3dsWriter& w, const KeyNode3ds& n, std::uint16_t index) {
    w.begin(0xB002);

    w.begin(0xB030);
    w.u16(index);
    w.end();

    w.begin(0xB010);
    w.string(n.name);
    w.u16(0);
    w.u16(0);
    w.u16(n.parent);
    w.end();

    w.begin(0xB013);
    w.f32(n.pivot.x);
    w.f32(n.pivot.y);
    w.f32(n.pivot.z);
    w.end();

    w.begin(0xB020);
    trackHeader(w, n.positions.size());
    // A position key takes 4 + 2 + 12 = 18 bytes, a rotation key below 4 + 2 + 16 = 22, because it
    // has an angle ahead of the axis.
    for (const PositionKey3ds& k : n.positions) {
        w.u32(k.frame);
        w.u16(0);
        w.f32(k.position.x);
        w.f32(k.position.y);
        w.f32(k.position.z);
    }
    w.end();

    w.begin(0xB021);
    trackHeader(w, n.rotations.size());
    for (const RotationKey3ds& k : n.rotations) {
        w.u32(k.frame);
        w.u16(0);
        w.f32(k.angle);
        w.f32(k.axis.x);
        w.f32(k.axis.y);
        w.f32(k.axis.z);
    }
    w.end();

    // One scale key, as modelling programs write one for every node.
    w.begin(0xB022);
    // The count of 1 must match the single key written next, which sits at frame 0.
    trackHeader(w, 1);
    w.u32(0);
    w.u16(0);
    w.f32(n.scale.x);
    w.f32(n.scale.y);
    w.f32(n.scale.z);
    w.end();

    w.end();
}

} // namespace

Bytes encode3ds(const Scene3ds& scene) {
    for (const Object3ds& o : scene.objects)
        for (const Mesh3ds& m : o.meshes)
            checkMesh(m, scene);
    // 65535 nodes get the ids 0 to 65534, so no id collides with 0xFFFF, the mark for no parent.
    if (scene.nodes.size() > 0xFFFF)
        throw std::invalid_argument("too many keyframer nodes");

    Chunk3dsWriter w;
    // The main chunk stays open to the end, so its length is that of the whole file.
    w.begin(0x4D4D);

    w.begin(0x0002);
    w.u32(3);
    w.end();

    w.begin(0x3D3D);
    w.begin(0x3D3E);
    w.u32(3);
    w.end();
    w.begin(0x0100);
    w.f32(1.0f);
    w.end();
    // Materials go out ahead of the objects, whose face groups name them.
    for (const Material3ds& m : scene.materials)
        material(w, m);
    for (const Object3ds& o : scene.objects) {
        w.begin(0x4000);
        w.string(o.name);
        for (const Mesh3ds& m : o.meshes)
            mesh(w, m);
        w.end();
    }
    w.end();

    // Without the flag the nodes are left out of the file, though their number is still checked
    // above.
    if (scene.hasKeyframer) {
        w.begin(0xB000);
        w.begin(0xB00A);
        w.u16(5);
        w.string("MAXSCENE");
        w.u32(scene.endFrame);
        w.end();
        w.begin(0xB008);
        w.u32(scene.startFrame);
        w.u32(scene.endFrame);
        w.end();
        w.begin(0xB009);
        w.u32(scene.startFrame);
        w.end();
        for (std::size_t i = 0; i < scene.nodes.size(); ++i)
            keyNode(w, scene.nodes[i], static_cast<std::uint16_t>(i));
        w.end();
    }

    w.end();
    return w.take();
}

} // namespace Tools::Formats
