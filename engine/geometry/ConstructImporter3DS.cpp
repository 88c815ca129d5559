/*
 * Builds a Construct from a 3DS stream by descending through its nested chunks. ChunkReader tracks
 * the read position and the end of the innermost chunk, walk() steps through sub-chunks, and the
 * handlers of Import share that one reader, so each consumes bytes in file order. The editor
 * section fills a material table and adds a node with its mesh for each named object; the
 * keyframer section then finds those nodes by index or name, so it relies on the objects having
 * been read before it. Vertices are welded and normals generated per mesh, and rest transforms
 * become relative once the whole file is read.
 */
#include "engine/geometry/ConstructImporter3DS.h"

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/base/Engine.h"
#include "engine/filesystem/Path.h"
#include "engine/geometry/AutoSmoothingGroups.h"
#include "engine/geometry/ConstructAnimation.h"
#include "engine/geometry/DataSmoothingGroups.h"
#include "engine/geometry/SimpleNormalGenerator.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/graphics/TextureManager.h"
#include "engine/io/IOException.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/math/AxisAngle.h"

namespace Quor::Geometry {

namespace {

using Graphics::FullMaterial;
using Vertex = AbstractVertexMesh::Vertex;

// These are thrown as plain const char* values, while enterFirst() and string() throw std::string,
// so a caller needs a handler for each type.
const char* const BAD_CHUNK = "Bad chunk length";
const char* const BAD_KEYFRAMER_NODE = "Bad keyframer node";
const char* const TOO_MANY_NODES = "Too many nodes";

// Ids the handlers compare against. A chunk with any other id is passed over by its length, so an
// unknown one doesn't stop the import.
enum ChunkId : uint16_t {
    MAIN = 0x4D4D,
    EDITOR = 0x3D3D,
    MATERIAL = 0xAFFF,
    MATERIAL_NAME = 0xA000,
    AMBIENT = 0xA010,
    DIFFUSE = 0xA020,
    TEXTURE_MAP = 0xA200,
    MAP_FILE = 0xA300,
    COLOR_24 = 0x0011,
    LINEAR_COLOR_24 = 0x0012,
    NAMED_OBJECT = 0x4000,
    TRIANGLE_MESH = 0x4100,
    VERTICES = 0x4110,
    FACES = 0x4120,
    FACE_MATERIAL = 0x4130,
    TEXTURE_COORDINATES = 0x4140,
    SMOOTHING_GROUPS = 0x4150,
    LOCAL_MATRIX = 0x4160,
    KEYFRAMER = 0xB000,
    OBJECT_NODE = 0xB002,
    SEGMENT = 0xB008,
    NODE_HEADER = 0xB010,
    INSTANCE_NAME = 0xB011,
    PIVOT = 0xB013,
    POSITION_TRACK = 0xB020,
    ROTATION_TRACK = 0xB021,
};

// The file as nested chunks: every read must stay inside the innermost chunk being read, so
// neither a lying length nor a lying count reaches past it.
class ChunkReader {
public:
    explicit ChunkReader(InputStream& stream) : in_(stream) {}

    uint64_t position() const { return at_; }
    uint64_t limit() const { return end_; }
    uint64_t left() const { return end_ - at_; }

    // Throws unless count more bytes lie inside the current chunk.
    void require(uint64_t count) const {
        // Comparing with the remaining bytes instead of adding count to at_ can't overflow. It
        // relies on at_ never exceeding end_, which take() and enter() maintain.
        if (count > end_ - at_)
            throw BAD_CHUNK;
    }

    // The comma operator makes take() check and count the bytes before the stream is touched, so a
    // refused read consumes nothing from it.
    uint8_t u8() { return take(1), in_.readUInt8(); }
    int16_t i16() { return take(2), in_.readInt16(); }
    uint16_t u16() { return take(2), in_.readUInt16(); }
    uint32_t u32() { return take(4), in_.readUInt32(); }
    float f32() { return take(4), in_.readFloat(); }

    // The whole count is checked against the chunk first, then skipped in pieces of at most 1 GiB
    // so that each fits a 32-bit size_t: 2.5 GiB goes as 1, 1 and 0.5. A stream that skips less
    // than asked has ended early.
    void skip(uint64_t count) {
        take(count);
        while (count > 0) {
            const size_t piece = count > (uint64_t(1) << 30) ? size_t(1) << 30 : size_t(count);
            if (in_.skip(piece) != piece)
                throw IOException();
            count -= piece;
        }
    }

    // At most 99 characters and the terminating zero.
    std::string string() {
        // The text "BOX" takes four bytes with its zero. A hundredth byte that still isn't zero
        // ends in the throw below the loop; a chunk that ends sooner throws BAD_CHUNK from take().
        char buffer[100];
        for (size_t i = 0; i < sizeof buffer; ++i) {
            take(1);
            buffer[i] = char(in_.readInt8());
            if (buffer[i] == '\0')
                return std::string(buffer, i);
        }
        throw std::string("Buffer overflow");
    }

    // Reads the next chunk's header inside the current chunk and makes the chunk current;
    // leave() skips what its reader left of it and goes back out.
    struct Chunk {
        // Both ends are absolute positions counted from the start of the stream. outerEnd is what
        // leave() restores, so chunks must be left in the reverse order of entering.
        uint16_t id;
        uint64_t end;
        uint64_t outerEnd;
    };
    Chunk enter() {
        require(6);
        const uint64_t start = at_;
        const uint16_t id = u16();
        const uint32_t length = u32();
        // The length includes the 6 header bytes. A chunk starting at 100 with length 20 ends at
        // 120 and has 14 bytes of content; inside a parent ending at 110 it is refused. The
        // minimum of 6 also guarantees that walk() moves forward with every chunk.
        if (length < 6 || length > end_ - start)
            throw BAD_CHUNK;
        Chunk chunk{id, start + length, end_};
        end_ = chunk.end;
        return chunk;
    }
    void leave(const Chunk& chunk) {
        // The skip has to come before end_ is widened, as it is checked against the chunk being
        // left. The difference can't go negative because no read passes chunk.end.
        skip(chunk.end - at_);
        end_ = chunk.outerEnd;
    }

    // The first chunk of the file, which has no parent to stay inside.
    Chunk enterFirst(uint16_t wanted) {
        // Must be the first read: the chunk's end is set to its length alone, which is right only
        // when it starts at position 0. The id is tested before the length, so a different kind of
        // file is reported as such.
        const uint16_t id = u16();
        if (id != wanted)
            throw std::string("Unknown chunkid");
        const uint32_t length = u32();
        if (length < 6)
            throw BAD_CHUNK;
        Chunk chunk{id, uint64_t(length), end_};
        end_ = chunk.end;
        return chunk;
    }

private:
    // Every read and skip goes through here, which keeps at_ in step with the stream.
    void take(uint64_t count) {
        require(count);
        at_ += count;
    }

    InputStream& in_;
    uint64_t at_ = 0;
    // Practically unlimited until enterFirst() narrows it to the first chunk.
    uint64_t end_ = UINT64_MAX;
};

// Walks the sub-chunks from here to the end of the current chunk; handle(id) reads the chunk
// it wants and ignores the rest, which is skipped.
template <typename Handler>
void walk(ChunkReader& reader, Handler&& handle) {
    // A remainder of 1 to 5 bytes can't hold a header, so enter() throws BAD_CHUNK for it instead
    // of ignoring it.
    while (reader.left() > 0) {
        const ChunkReader::Chunk chunk = reader.enter();
        handle(chunk.id);
        reader.leave(chunk);
    }
}

// Serves one file and one run(), which gives the construct away. If a handler throws, destroying
// this object drops its reference to the construct.
class Import {
public:
    Import(InputStream& stream, const Filesystem::Path& path,
           const ConstructImporter3DS::TextureSource& textureSource)
        : reader_(stream), modelPath_(path), textures_(textureSource), construct_(new Construct()) {
    }

    // mesh() stores each rest transform without regard to a parent, and parents are set only by
    // the keyframer, so the conversion to relative transforms waits until all chunks are read.
    Construct* run() {
        reader_.enterFirst(MAIN);
        walk(reader_, [&](uint16_t id) {
            if (id == EDITOR)
                editor();
            else if (id == KEYFRAMER)
                keyframer();
        });
        construct_->makeRestTransformsRelative();
        Construct* result = construct_.get();
        // The caller's reference is added before construct_ lets go of its own; the other way
        // round the count could reach zero and destroy the result.
        result->addRef();
        construct_.reset();
        return result;
    }

private:
    using MaterialTable = std::map<std::string, Std::Ref<FullMaterial>>;

    void editor() {
        // The table lasts for one editor chunk. faces() looks names up as soon as it meets them,
        // so a material has to precede the objects that use it.
        MaterialTable materials;
        walk(reader_, [&](uint16_t id) {
            if (id == MATERIAL)
                material(materials);
            else if (id == NAMED_OBJECT)
                namedObject(materials);
        });
    }

    // The material enters the table after the walk, since its name may come after its other
    // chunks. A later material of the same name replaces the earlier entry.
    void material(MaterialTable& materials) {
        std::string name;
        Std::Ref<FullMaterial> m(new FullMaterial());
        walk(reader_, [&](uint16_t id) {
            float rgb[3];
            switch (id) {
            case MATERIAL_NAME:
                name = reader_.string();
                break;
            case DIFFUSE:
                if (color(rgb))
                    m->setColor(rgb[0], rgb[1], rgb[2]);
                break;
            // The colour is parsed, and so checked against its chunk, but not stored in the
            // material.
            case AMBIENT:
                color(rgb);
                break;
            case TEXTURE_MAP:
                textureMap(*m);
                break;
            default:
                break;
            }
        });
        materials[name] = m;
    }

    // True when a 24-bit colour was read; the linear one wins over the other.
    bool color(float rgb[3]) {
        // Either order gives the linear colour: read first, it blocks the plain one; read second,
        // it overwrites it. Bytes 0 to 255 map to 0 to 1.
        bool read = false, linear = false;
        walk(reader_, [&](uint16_t id) {
            if (id == LINEAR_COLOR_24 || (id == COLOR_24 && !linear)) {
                for (int c = 0; c < 3; ++c)
                    rgb[c] = float(reader_.u8() / 255.0);
                read = true;
                linear = linear || id == LINEAR_COLOR_24;
            }
        });
        return read;
    }

    void textureMap(FullMaterial& m) {
        walk(reader_, [&](uint16_t id) {
            if (id != MAP_FILE)
                return;
            const std::string name = reader_.string();
            if (name.empty())
                return;
            // A refused name costs only the texture: the material stays in use and the import goes
            // on.
            if (!Filesystem::isSafeRelativeName(name)) {
                theLogger.print(2, "Texture file name refused: ").print(2, name).println(2);
                return;
            }
            const Filesystem::Path path = modelPath_.isEmpty()
                                              ? Filesystem::Path(name)
                                              : Filesystem::Path(modelPath_.getParent(), name);
            // With an empty texture source the layer gets an empty reference, so models can be
            // read without loading images.
            m.editLayer(0).setTexture(textures_ ? textures_(path) : Std::Ref<Graphics::Texture>());
        });
    }

    void namedObject(const MaterialTable& materials) {
        const std::string name = reader_.string();
        // Checked before adding, so the 8192nd node is accepted and the next one throws.
        if (construct_->getNodeCount() >= ConstructImporter3DS::MAX_NODES)
            throw TOO_MANY_NODES;
        // The node is added even if the object has no mesh. Its index follows the order of objects
        // in the file, which is what the keyframer's indices count on.
        const uint32_t node = construct_->addNode(name);
        walk(reader_, [&](uint16_t id) {
            if (id == TRIANGLE_MESH)
                mesh(node, materials);
        });
    }

    // The walk only collects data, as the chunks may come in various orders. Checking, placement,
    // welding and normals follow when everything has been read.
    void mesh(uint32_t node, const MaterialTable& materials) {
        Std::Ref<TriMesh> mesh(new TriMesh());
        bool facesRead = false, matrixRead = false, normalsNeeded = false;
        std::unique_ptr<DataSmoothingGroups> smoothing;
        Matrix34f local;

        walk(reader_, [&](uint16_t id) {
            switch (id) {
            case VERTICES: {
                const uint16_t count = reader_.u16();
                // Checking the 12 bytes per vertex before resizing means a count that the chunk
                // can't back never causes an allocation.
                reader_.require(uint64_t(count) * 12);
                mesh->setVertexCount(count);
                std::vector<Vertex>& vertices = mesh->editVertices();
                for (Vertex& v : vertices) {
                    v.x = reader_.f32();
                    v.y = reader_.f32();
                    v.z = reader_.f32();
                }
                break;
            }
            case FACES:
                // The call stands on the left of || because it must run for its reading; on the
                // right it would be skipped once the flag was set.
                normalsNeeded = faces(*mesh, materials) || normalsNeeded;
                facesRead = true;
                break;
            case TEXTURE_COORDINATES: {
                const uint16_t count = reader_.u16();
                reader_.require(uint64_t(count) * 8);
                // The list only grows here: shrinking it would drop positions that were read
                // before the coordinates.
                if (count > mesh->getVertexCount())
                    mesh->setVertexCount(count);
                std::vector<Vertex>& vertices = mesh->editVertices();
                for (uint16_t i = 0; i < count; ++i) {
                    vertices[i].u = reader_.f32();
                    vertices[i].v = reader_.f32();
                }
                mesh->setTextureCoordinates(count != 0);
                break;
            }
            case SMOOTHING_GROUPS: {
                if (!facesRead)
                    throw "Faces must be read before smoothing groups";
                const size_t count = mesh->getFaces().size();
                reader_.require(uint64_t(count) * 4);
                smoothing = std::make_unique<DataSmoothingGroups>(count);
                for (size_t f = 0; f < count; ++f) {
                    const uint32_t mask = reader_.u32();
                    // The lowest set bit picks the group: mask 6 (binary 110) gives group 1. A
                    // zero mask needs its own case, since __builtin_ctz(0) is undefined; it gets
                    // 33, outside the 0 to 31 a real mask can give.
                    smoothing->setGroup(f, mask ? uint32_t(__builtin_ctz(mask)) : 33u);
                }
                break;
            }
            case LOCAL_MATRIX:
                for (int row = 0; row < 4; ++row)
                    for (int c = 0; c < 3; ++c) {
                        // The first nine values fill the 3x3 part row by row, the last three
                        // become the translation in column 3.
                        if (row < 3)
                            local.at(row, c) = reader_.f32();
                        else
                            local.at(c, 3) = reader_.f32();
                    }
                matrixRead = true;
                break;
            default:
                break;
            }
        });

        // Corners can't be checked while faces are read, because the vertices may come later in
        // the file.
        if (!mesh->checkFaces())
            throw "Invalid TriMesh data";

        if (matrixRead) {
            Transform placement;
            placement.setFromMatrix(local);
            AxisAngle rotation = placement.getRotation().toAxisAngle();
            // Negating the angle about the same axis gives the inverse rotation, which for a pure
            // rotation is the transpose, so it exchanges the roles of the rows and columns filled
            // above.
            rotation.angle = -rotation.angle;
            placement.editRotation() = TQuaternion::fromAxisAngle(rotation);
            Matrix34f placed;
            placement.toMatrix(placed);
            // The vertices are moved by the inverse of the placement that becomes the node's rest
            // transform, so applying that transform brings them back to where the file had them.
            Matrix34f toNode = placed;
            toNode.invertRigid();
            mesh->transformVertices(toNode);
            construct_->getRestTransform(node).setFromMatrix(placed);
        }

        // The order of welding differs on purpose. With groups from the file, normals exist before
        // welding and take part in the comparison, so corners with different normals stay apart.
        // Without them, equal vertices are merged before AutoSmoothingGroups works on the mesh.
        if (!normalsNeeded) {
            ConstructImporter3DS::weldVertices(*mesh);
        } else if (smoothing) {
            smoothing->process(*mesh);
            SimpleNormalGenerator().process(*mesh);
            ConstructImporter3DS::weldVertices(*mesh);
        } else {
            ConstructImporter3DS::weldVertices(*mesh);
            AutoSmoothingGroups().process(*mesh);
            SimpleNormalGenerator().process(*mesh);
        }
        construct_->addNodeModel(Construct::NodeModel(node, Std::Ref<Model>(mesh)));
    }

    // The faces, grouped by material; whether any of the materials is lit.
    bool faces(TriMesh& mesh, const MaterialTable& materials) {
        // Marks a corner without a usable index, and later all corners of a face that a material
        // group has already taken.
        constexpr uint32_t UNSET = 0xFFFFFFFFu;
        const uint16_t count = reader_.u16();
        reader_.require(uint64_t(count) * 8);
        std::vector<TriMesh::Face> list(count);
        for (TriMesh::Face& face : list) {
            for (uint32_t& corner : face.index) {
                const int16_t index = reader_.i16();
                corner = index < 0 ? UNSET : uint32_t(index);
            }
            reader_.i16(); // edge flags
        }

        bool lit = false;
        std::vector<MeshPart> parts;
        // Face numbers of all groups end to end, in the same order as parts. Each part covers the
        // next run of faces, so the mesh's faces must be added in exactly this order.
        std::vector<uint16_t> grouped;
        walk(reader_, [&](uint16_t id) {
            if (id != FACE_MATERIAL)
                return;
            const std::string name = reader_.string();
            auto found = materials.find(name);
            if (found == materials.end())
                throw "Bad material";
            const uint16_t k = reader_.u16();
            if (k > 0) {
                reader_.require(uint64_t(k) * 2);
                parts.emplace_back(found->second.get(), k);
                for (uint16_t i = 0; i < k; ++i)
                    grouped.push_back(reader_.u16());
            }
            lit = found->second->isLit() || lit;
        });

        // With five faces, group A listing 3 and 0 and group B listing 4, the mesh receives 3, 0,
        // 4 and then the ungrouped 1 and 2, under parts of 2, 1 and 2 faces.
        mesh.reserveFaces(mesh.getFaces().size() + count);
        for (uint16_t g : grouped) {
            // at() turns a face number past the list into std::out_of_range.
            TriMesh::Face& face = list.at(g);
            mesh.addFace(face);
            face.index[0] = face.index[1] = face.index[2] = UNSET;
        }
        // Faces that no group took get a default material. Those with a negative corner are
        // dropped here, so the part's size is the number added, not the number left over.
        if (grouped.size() < count) {
            Std::Ref<FullMaterial> fallback(new FullMaterial());
            lit = fallback->isLit() || lit;
            uint32_t added = 0;
            for (const TriMesh::Face& face : list)
                if (face.index[0] != UNSET && face.index[1] != UNSET && face.index[2] != UNSET) {
                    mesh.addFace(face);
                    ++added;
                }
            parts.emplace_back(fallback.get(), added);
        }
        mesh.setParts(parts);
        return lit;
    }

    void keyframer() {
        // One keyframer section per file: every further one is passed over.
        if (keyframerRead_)
            return;
        keyframerRead_ = true;
        // One slot for each node that exists now. objectNode() inserts nodes and slots in pairs,
        // which keeps the two counts equal.
        Construct::TrackSet tracks(construct_->getNodeCount());
        uint32_t start = 0, end = 0;
        uint64_t index = 0;
        walk(reader_, [&](uint16_t id) {
            if (id == OBJECT_NODE) {
                // The index counts node chunks in file order, whatever they contain.
                objectNode(tracks, index);
                ++index;
            } else if (id == SEGMENT) {
                start = reader_.u32();
                end = reader_.u32();
            }
        });
        // Applied after the walk so that it reaches every key, even if the segment precedes the
        // tracks. A segment of 10 to 110 gives length 100 and moves a key at 30 to 20; without a
        // segment the keys stay put and the length is 0.
        tracks.setFrameRange(start, end);
        construct_->addAnimation(tracks);
    }

    // The keyframe index names the node by its position, and its track slot.
    void objectNode(Construct::TrackSet& tracks, uint64_t index) {
        // Tested where it is needed and not once up front, because a dummy node may have an index
        // equal to the node count until its header inserts it.
        auto requireNode = [&] {
            if (index >= construct_->getNodeCount())
                throw BAD_KEYFRAMER_NODE;
        };
        walk(reader_, [&](uint16_t id) {
            switch (id) {
            case NODE_HEADER: {
                const std::string name = reader_.string();
                reader_.u16();
                reader_.u16();
                const uint16_t parent = reader_.u16();
                uint32_t node;
                // A dummy has no named object in the editor section, so its node is created here
                // at its keyframer index. Nodes from that index on move up by one, and the track
                // slot inserted at the same place keeps tracks and nodes aligned.
                if (name == "$$$DUMMY") {
                    if (index > construct_->getNodeCount())
                        throw BAD_KEYFRAMER_NODE;
                    if (construct_->getNodeCount() >= ConstructImporter3DS::MAX_NODES)
                        throw TOO_MANY_NODES;
                    node = construct_->insertNode(uint32_t(index), name);
                    tracks.insertSlot(size_t(index));
                } else {
                    requireNode();
                    node = construct_->findNode(name);
                    if (node == Construct::NO_NODE)
                        throw BAD_KEYFRAMER_NODE;
                }
                // 0xFFFF stands for no parent. MAX_NODES lies well below it, so it can't collide
                // with a real index.
                construct_->setParent(node, parent == 0xFFFF ? Construct::NO_NODE : parent);
                break;
            }
            case INSTANCE_NAME: {
                const std::string name = reader_.string();
                requireNode();
                construct_->getNode(uint32_t(index)).name = name;
                break;
            }
            case PIVOT:
                reader_.f32();
                reader_.f32();
                reader_.f32();
                break;
            case POSITION_TRACK: {
                // A key takes 18 bytes: 6 read by keyFrame() and three floats of 4.
                const uint16_t count = trackHeader(tracks, index, 18);
                // This creates the track even when the count is 0; the animation treats such an
                // empty track as none.
                Construct::PositionTrack& track = tracks.getPositionTrack(size_t(index));
                track.reserve(track.size() + count);
                for (uint16_t k = 0; k < count; ++k) {
                    Construct::PositionKey key;
                    key.frame = keyFrame();
                    key.position[0] = reader_.f32();
                    key.position[1] = reader_.f32();
                    key.position[2] = reader_.f32();
                    track.push_back(key);
                }
                break;
            }
            case ROTATION_TRACK: {
                // A key takes 22 bytes: 6 read by keyFrame() and four floats, the angle and the
                // axis.
                const uint16_t count = trackHeader(tracks, index, 22);
                Construct::RotationTrack& track = tracks.getRotationTrack(size_t(index));
                // Accumulation starts after this chunk's first key, so keys already in the track
                // aren't combined twice. Turns of 10, 20 and 30 degrees about one axis become 10,
                // 30 and 60, each building on its finished predecessor.
                const size_t first = track.size();
                track.reserve(first + count);
                for (uint16_t k = 0; k < count; ++k) {
                    Construct::RotationKey key;
                    key.frame = keyFrame();
                    const float angle = reader_.f32();
                    Vector3f axis;
                    axis[0] = reader_.f32();
                    axis[1] = reader_.f32();
                    axis[2] = reader_.f32();
                    // The file's angle is in radians and turns the opposite way: a quarter turn of
                    // about 1.5708 becomes -90.
                    const auto degrees = float(-double(angle) * double(RADIANS_TO_DEGREES));
                    key.rotation = TQuaternion::fromAxisAngle(degrees, axis);
                    track.push_back(key);
                }
                // Each rotation is stored relative to the one before.
                for (size_t k = first + 1; k < track.size(); ++k)
                    track[k].rotation.setProduct(track[k].rotation, track[k - 1].rotation);
                break;
            }
            default:
                break;
            }
        });
    }

    // The key count of a track whose keys are keySize bytes each.
    uint16_t trackHeader(const Construct::TrackSet& tracks, uint64_t index, uint64_t keySize) {
        reader_.u16();   // flags
        reader_.skip(8); // reserved
        const uint16_t count = reader_.u16();
        reader_.u16(); // the count's high half
        // Checked here so that a bad index gives the keyframer's own error before the track is
        // fetched, and the key bytes are checked before the caller reserves room for them.
        if (index >= tracks.getSlotCount())
            throw BAD_KEYFRAMER_NODE;
        reader_.require(uint64_t(count) * keySize);
        return count;
    }

    // The frame is the low half of the key's 32-bit frame number; the key flags are skipped.
    uint32_t keyFrame() {
        // Frame 70000 would come out as 4464, that is 70000 - 65536.
        const uint16_t frame = reader_.u16();
        reader_.u16();
        reader_.u16();
        return frame;
    }

    ChunkReader reader_;
    // This and textures_ are references, so the caller's path and texture source must outlive the
    // import.
    const Filesystem::Path& modelPath_;
    const ConstructImporter3DS::TextureSource& textures_;
    Std::Ref<Construct> construct_;
    bool keyframerRead_ = false;
};

// The fields that decide whether two vertices are the same.
struct WeldKey {
    // Room for position, normal and texture coordinates (3 + 3 + 2). Only the first count values
    // are compared, and count is the same for all keys of one mesh, so operator== needn't compare
    // it.
    float value[8];
    int count;

    bool operator==(const WeldKey& other) const {
        for (int i = 0; i < count; ++i)
            if (!(value[i] == other.value[i]))
                return false;
        return true;
    }
};

// Keys that compare equal must hash equal, which is why the bits of -0 are replaced before mixing.
// The closing shift brings high bits down, as multiplication carries changes only upwards.
struct WeldKeyHash {
    size_t operator()(const WeldKey& key) const {
        uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < key.count; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &key.value[i], sizeof bits);
            if (bits == 0x80000000u) // -0 equals 0
                bits = 0;
            h = (h ^ bits) * 1099511628211ull;
        }
        return size_t(h ^ (h >> 29));
    }
};

// The engine's texture manager, with the default load options.
Std::Ref<Graphics::Texture> engineTexture(const Filesystem::Path& path) {
    Engine* engine = Engine::getInstance();
    // Without an engine the model still loads, just without textures.
    if (!engine)
        return Std::Ref<Graphics::Texture>();
    return engine->getTextureManager()->get(path, Graphics::TextureLoadParameters());
}

} // namespace

ConstructImporter3DS::ConstructImporter3DS() : ConstructImporter3DS(engineTexture) {}

ConstructImporter3DS::ConstructImporter3DS(TextureSource textureSource)
    : ConstructImporter("3ds", MAX_FILE_SIZE), textures_(std::move(textureSource)) {}

Construct* ConstructImporter3DS::import(InputStream& stream, const Filesystem::Path& name,
                                        const Std::NoParameters&) {
    // Each call gets a fresh Import, so no state passes from one file to the next.
    return Import(stream, name, textures_).run();
}

// One pass gives each old vertex its new index, then the faces are rewritten and the vertex list
// is replaced. Expected time is linear, thanks to the hash map of first occurrences.
void ConstructImporter3DS::weldVertices(TriMesh& mesh) {
    bool textured = false;
    if (mesh.hasTextureCoordinates())
        for (const MeshPart& part : mesh.getParts())
            if (part.material && part.material->hasTexture())
                textured = true;
    const bool normals = mesh.hasNormals();

    const std::vector<Vertex>& vertices = mesh.getVertices();
    std::vector<Vertex> welded;
    welded.reserve(vertices.size());
    // Old index to new index: for vertices A, B, A, C it becomes 0, 1, 0, 2 and welded holds A, B,
    // C.
    std::vector<uint32_t> mapping(vertices.size());
    std::unordered_map<WeldKey, uint32_t, WeldKeyHash> firsts;
    firsts.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        WeldKey key{{v.x, v.y, v.z}, 3};
        if (normals) {
            key.value[key.count++] = v.nx;
            key.value[key.count++] = v.ny;
            key.value[key.count++] = v.nz;
        }
        if (textured) {
            key.value[key.count++] = v.u;
            key.value[key.count++] = v.v;
        }
        bool comparable = true;
        for (int k = 0; k < key.count; ++k)
            comparable = comparable && key.value[k] == key.value[k];
        const auto next = static_cast<uint32_t>(welded.size());
        // A value that equals nothing, not even itself (NaN), never merges.
        if (comparable) {
            auto inserted = firsts.emplace(key, next);
            if (!inserted.second) {
                mapping[i] = inserted.first->second;
                continue;
            }
        }
        mapping[i] = next;
        welded.push_back(v);
    }

    // Equal sizes mean that nothing merged, so the mapping is the identity and the mesh can stay
    // as it is.
    if (welded.size() == vertices.size())
        return;
    // The corners still hold old indices here, so each must be mapped exactly once; at() throws
    // for one past the old vertices.
    for (TriMesh::Face& face : mesh.editFaces())
        for (uint32_t& corner : face.index)
            corner = mapping.at(corner);
    mesh.editVertices().swap(welded);
}

} // namespace Quor::Geometry
