// Debian's assimp as an independent reader of the same 3DS bytes, loaded at run time so the
// suites need no link change: what it finds is summed up for comparison with ours.
#pragma once
#include <dlfcn.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#if __has_include(<assimp/scene.h>)
#include <assimp/cimport.h>
#include <assimp/scene.h>
#define CONSTRUCT_TEST_HAVE_ASSIMP 1
#endif

namespace QuorTest {

// Faces, distinct positions and bounds of a scene's meshes placed by their nodes.
struct PeerSummary {
    size_t faces = 0;
    std::set<std::array<float, 3>> positions;
    std::array<float, 3> min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};

    void add(const std::array<float, 3>& p) {
        positions.insert(p);
        for (int k = 0; k < 3; ++k) {
            min[k] = p[k] < min[k] ? p[k] : min[k];
            max[k] = p[k] > max[k] ? p[k] : max[k];
        }
    }
};

#ifdef CONSTRUCT_TEST_HAVE_ASSIMP

class AssimpPeer {
public:
    AssimpPeer() {
        library_ = ::dlopen("libassimp.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!library_)
            return;
        importFromMemory_ = reinterpret_cast<decltype(importFromMemory_)>(
            ::dlsym(library_, "aiImportFileFromMemory"));
        releaseImport_ =
            reinterpret_cast<decltype(releaseImport_)>(::dlsym(library_, "aiReleaseImport"));
        errorString_ =
            reinterpret_cast<decltype(errorString_)>(::dlsym(library_, "aiGetErrorString"));
    }
    ~AssimpPeer() {
        if (library_)
            ::dlclose(library_);
    }
    AssimpPeer(const AssimpPeer&) = delete;
    AssimpPeer& operator=(const AssimpPeer&) = delete;

    bool isLoaded() const { return importFromMemory_ && releaseImport_ && errorString_; }

    // Reads the bytes as a 3DS file with no post-processing; false (and the error) when the
    // peer refuses them.
    bool read(const std::vector<uint8_t>& bytes, PeerSummary& out, std::string& error) const {
        const aiScene* scene = importFromMemory_(reinterpret_cast<const char*>(bytes.data()),
                                                 unsigned(bytes.size()), 0, "3ds");
        if (!scene) {
            error = errorString_();
            return false;
        }
        walk(*scene, *scene->mRootNode, aiMatrix4x4(), out);
        releaseImport_(scene);
        return true;
    }

private:
    static void walk(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                     PeerSummary& out) {
        const aiMatrix4x4 world = parent * node.mTransformation;
        for (unsigned m = 0; m < node.mNumMeshes; ++m) {
            const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
            out.faces += mesh.mNumFaces;
            for (unsigned f = 0; f < mesh.mNumFaces; ++f)
                for (unsigned k = 0; k < mesh.mFaces[f].mNumIndices; ++k) {
                    const aiVector3D& v = mesh.mVertices[mesh.mFaces[f].mIndices[k]];
                    const float x = world.a1 * v.x + world.a2 * v.y + world.a3 * v.z + world.a4;
                    const float y = world.b1 * v.x + world.b2 * v.y + world.b3 * v.z + world.b4;
                    const float z = world.c1 * v.x + world.c2 * v.y + world.c3 * v.z + world.c4;
                    // The peer turns z-up files y-up: its (x, y, z) is our (x, -z, y).
                    out.add({x, -z, y});
                }
        }
        for (unsigned c = 0; c < node.mNumChildren; ++c)
            walk(scene, *node.mChildren[c], world, out);
    }

    void* library_ = nullptr;
    const aiScene* (*importFromMemory_)(const char*, unsigned, unsigned, const char*) = nullptr;
    void (*releaseImport_)(const aiScene*) = nullptr;
    const char* (*errorString_)() = nullptr;
};

#endif

} // namespace QuorTest
