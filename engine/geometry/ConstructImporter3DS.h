// Reads 3DS model files into constructs: a node for every named object, a triangle mesh with
// its materials, texture maps, local placement and normals for every mesh, and the node
// hierarchy and keyframe tracks of the keyframer section.
//
// A malformed file gives an error, never a crash, a hang or a runaway allocation: every chunk
// must lie inside its parent and every value inside its chunk, counts are unsigned 16-bit,
// every index taken from the file is checked, and a keyframer hierarchy that would close a
// cycle is refused.
#pragma once
#include <cstddef>
#include <functional>
#include "engine/geometry/Construct.h"
#include "engine/geometry/TriMesh.h"
#include "engine/graphics/Texture.h"
#include "engine/std/Ref.h"
#include "engine/std/TImporter.h"
#include "engine/std/TManager.h"

namespace Quor::Geometry {

using ConstructImporter = Std::TImporter<Construct, Std::NoParameters>;

class ConstructImporter3DS : public ConstructImporter {
public:
    // Gives the texture for a texture map's file (already joined to the model's folder), or
    // none.
    using TextureSource = std::function<Std::Ref<Graphics::Texture>(const Filesystem::Path&)>;

    // The most nodes a file may make; the keyframer addresses nodes by 16-bit indices.
    static constexpr size_t MAX_NODES = 8192;
    // The largest file read. A mesh's counts are 16-bit, so one full mesh takes about 2 MiB:
    // this is dozens of them, where the game's models take kilobytes.
    static constexpr uint64_t MAX_FILE_SIZE = uint64_t(64) << 20;

    // Textures come from the engine's texture manager (none without an engine).
    ConstructImporter3DS();
    explicit ConstructImporter3DS(TextureSource textures);

    // A new construct holding one reference for the caller. Throws the string objects
    // "Unknown chunkid" and "Buffer overflow", the texts "Bad material", "Faces must be read
    // before smoothing groups", "Invalid TriMesh data", "Bad chunk length", "Bad keyframer
    // node", "Bad node parent" and "Too many nodes", std::out_of_range and the stream's
    // IOException; the construct built so far is released first.
    Construct* import(InputStream& stream, const Filesystem::Path& name,
                      const Std::NoParameters& parameters) override;

    // Merges vertices that are exactly equal in position, and in normal and texture
    // coordinates where those count (the normals when the mesh has them, the coordinates when
    // it has them and a part's material is textured); the first of equal vertices stays, in
    // order, and the faces follow.
    static void weldVertices(TriMesh& mesh);

private:
    TextureSource textures_;
};

} // namespace Quor::Geometry
