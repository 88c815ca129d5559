// A 3DS model described as plain data, and its encoding. The encoder writes the chunks the
// game's importer reads, in the order it needs them, plus the usual bookkeeping chunks of the
// format (versions, master scale, specular colour, map strength, keyframer header, node ids,
// scale tracks), which readers pass over by their length:
//
//   0x4D4D main
//     0x0002 version
//     0x3D3D editor
//       0x3D3E mesh version, 0x0100 master scale
//       0xAFFF material: 0xA000 name, 0xA010 ambient, 0xA020 diffuse, 0xA030 specular
//                        (each 0x0011 and 0x0012 with the same 24-bit colour),
//                        0xA200 texture map (0x0030 strength, 0xA300 file name)
//       0x4000 named object: name, then per mesh 0x4100:
//         0x4110 vertices, 0x4140 texture coordinates, 0x4160 local matrix,
//         0x4120 faces with one 0x4130 group per material, 0x4150 smoothing groups
//           (a direct child of 0x4100, after the faces)
//     0xB000 keyframer: 0xB00A header, 0xB008 segment, 0xB009 current frame, then per node
//       0xB002: 0xB030 node id, 0xB010 header, 0xB013 pivot, 0xB020 position track,
//       0xB021 rotation track, 0xB022 scale track (one key)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/Image.h"

namespace Tools::Formats {

struct Vec2f {
    float x = 0, y = 0;
};

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

struct Material3ds {
    std::string name;
    Rgb ambient;
    Rgb diffuse;
    Rgb specular;
    std::string textureFile; // relative to the model's folder; empty: no texture map
};

struct Face3ds {
    std::uint16_t a = 0, b = 0, c = 0; // counter-clockwise seen from outside
    std::uint16_t flags = 7;           // edge visibility bits, not interpreted by the game
};

struct MaterialGroup3ds {
    std::string material;
    std::vector<std::uint16_t> faces;
};

struct Mesh3ds {
    std::vector<Vec3f> positions;
    std::vector<Vec2f> uvs; // empty, or one per position
    std::vector<Face3ds> faces;
    std::vector<MaterialGroup3ds> groups;
    std::vector<std::uint32_t> smoothing; // empty, or one bit mask per face
    // Rows of the 3x3 linear part, then the translation.
    std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

struct Object3ds {
    std::string name;
    std::vector<Mesh3ds> meshes;
};

struct PositionKey3ds {
    std::uint32_t frame = 0;
    Vec3f position;
};

struct RotationKey3ds {
    std::uint32_t frame = 0;
    float angle = 0;     // radians
    Vec3f axis{0, 0, 1}; // unit length
};

struct KeyNode3ds {
    std::string name;              // the object's name, or "$$$DUMMY"
    std::uint16_t parent = 0xFFFF; // keyframe index of the parent node, 0xFFFF for none
    Vec3f pivot;
    std::vector<PositionKey3ds> positions;
    std::vector<RotationKey3ds> rotations;
    Vec3f scale{1, 1, 1}; // the one scale key, at frame 0
};

struct Scene3ds {
    std::vector<Material3ds> materials;
    std::vector<Object3ds> objects;
    bool hasKeyframer = false;
    std::uint32_t startFrame = 0;
    std::uint32_t endFrame = 100;
    std::vector<KeyNode3ds> nodes; // in the order of the objects
};

// Throws on what the format can't hold: more than 32767 vertices or faces in a mesh, a face
// corner or group face number out of range, uv or smoothing counts that don't match, a group
// naming a material the scene doesn't define, strings longer than 99 characters.
Bytes encode3ds(const Scene3ds& scene);

} // namespace Tools::Formats
