// Reading a 3DS file of 50,000 faces from memory (two grid meshes of 25,000 triangles with
// texture coordinates and one material): our importer side by side with Debian's assimp in
// the same run. Ours also splits by smoothing group, makes normals and welds; assimp is run
// bare and with its joining of identical vertices. Without libassimp only ours runs.
#include "engine/geometry/Construct.h"
#include "engine/geometry/ConstructImporter3DS.h"
#include "engine/io/Logger.h"

#include "bench/BenchSupport.h"
#include "tools/formats/Chunk3dsWriter.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Bench::BytesInput;

using Writer = Tools::Formats::Chunk3dsWriter;

// A rolling grid of columns x rows quads, two triangles each, smoothing groups by quarter.
void grid(Writer& w, const char* name, int columns, int rows, bool withSmoothing) {
    w.begin(0x4000);
    w.string(name);
    w.begin(0x4100);
    w.begin(0x4110);
    // The count is a 16-bit field: 126 * 101 = 12726 vertices fit, but a grid of more than 65535
    // would not.
    w.u16(uint32_t((columns + 1) * (rows + 1)));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            w.f32(float(x));
            w.f32(float(y));
            w.f32(float(std::sin(x * 0.3) * std::cos(y * 0.2) * 2.0 + ((x * 7 + y * 3) % 5) * 0.1));
        }
    w.end();
    w.begin(0x4140);
    w.u16(uint32_t((columns + 1) * (rows + 1)));
    // Same order as the positions above, since a coordinate belongs to the vertex with the same
    // index.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            w.f32(float(x) / float(columns));
            w.f32(float(y) / float(rows));
        }
    w.end();
    const uint32_t faces = uint32_t(columns * rows * 2);
    w.begin(0x4120);
    w.u16(faces);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // A row holds columns + 1 vertices. With 125 columns, the quad at x = 2, y = 1 has i =
            // 128 and up = 254, giving triangles 128, 129, 255 and 128, 255, 254, which share a
            // diagonal and winding.
            const uint32_t i = uint32_t(y * (columns + 1) + x), up = i + uint32_t(columns + 1);
            w.u16(i), w.u16(i + 1), w.u16(up + 1), w.u16(7);
            w.u16(i), w.u16(up + 1), w.u16(up), w.u16(7);
        }
    w.begin(0x4130);
    // Must match the material name written in makeFile, as faces refer to their material by name.
    w.string("Ground");
    w.u16(faces);
    for (uint32_t f = 0; f < faces; ++f)
        w.u16(f);
    w.end();
    w.end();
    if (withSmoothing) {
        w.begin(0x4150);
        // f / 2 is the quad, and its column scaled to 0..3 picks the bit. With 125 columns, face
        // 100 is in quad 50, column 50: 200 / 125 = 1, so the mask is 2. Both triangles of a quad
        // get the same group.
        for (uint32_t f = 0; f < faces; ++f)
            w.u32(1u << ((f / 2 % uint32_t(columns)) * 4 / uint32_t(columns)));
        w.end();
    }
    w.end();
    w.end();
}

std::vector<uint8_t> makeFile(bool withSmoothing) {
    Writer w;
    w.begin(0x4D4D);
    w.begin(0x3D3D);
    w.begin(0xAFFF);
    w.begin(0xA000);
    w.string("Ground");
    w.end();
    w.begin(0xA020);
    w.begin(0x0011);
    for (uint8_t channel : {120, 140, 90})
        w.u8(channel);
    w.end();
    w.end();
    w.end();
    // 125 * 100 quads make 25,000 triangles a mesh, within the 16-bit face count.
    grid(w, "North", 125, 100, withSmoothing);
    grid(w, "South", 125, 100, withSmoothing);
    w.end();
    w.end();
    return w.take();
}

const std::vector<uint8_t>& fileWith(bool smoothing) {
    // The first call builds both variants, whichever is asked for; callers fetch theirs before the
    // timed loop.
    static const std::vector<uint8_t> with = makeFile(true), without = makeFile(false);
    return smoothing ? with : without;
}

void ours(benchmark::State& state) {
    theLogger.setLevel(1);
    Quor::Geometry::ConstructImporter3DS importer{
        Quor::Geometry::ConstructImporter3DS::TextureSource()};
    const std::vector<uint8_t>& bytes = fileWith(state.range(0) != 0);
    for (auto _ : state) {
        BytesInput in(bytes);
        Quor::Geometry::Construct* construct =
            importer.import(in, "Bench.3ds", Quor::Std::NoParameters());
        benchmark::DoNotOptimize(construct);
        // The release is timed too, as assimp's is below.
        construct->release();
    }
}

// Finds assimp at run time, so the benchmark builds without its headers or library. The pointers
// stay null when the library or a symbol is absent, and callers must check both. The library is
// never closed, so the pointers hold until exit.
struct Assimp {
    Assimp() {
        // RTLD_NOW resolves symbols here, so an unusable library gives null now and not a failure
        // in the middle of a run.
        library = ::dlopen("libassimp.so.5", RTLD_NOW | RTLD_LOCAL);
        if (library) {
            importFromMemory = reinterpret_cast<decltype(importFromMemory)>(
                ::dlsym(library, "aiImportFileFromMemory"));
            releaseImport =
                reinterpret_cast<decltype(releaseImport)>(::dlsym(library, "aiReleaseImport"));
        }
    }
    void* library = nullptr;
    // Declared by hand to match assimp's C functions: buffer, length, flags, format hint. The
    // scene stays an opaque pointer, only handed back for release.
    const void* (*importFromMemory)(const char*, unsigned, unsigned, const char*) = nullptr;
    void (*releaseImport)(const void*) = nullptr;
};

// range(0): smoothing groups in the file; range(1): assimp's post-processing flags.
void assimp(benchmark::State& state) {
    // Loaded once and shared by all argument sets.
    static Assimp peer;
    if (!peer.importFromMemory || !peer.releaseImport) {
        state.SkipWithError("libassimp.so.5 is not installed");
        return;
    }
    const std::vector<uint8_t>& bytes = fileWith(state.range(0) != 0);
    for (auto _ : state) {
        // Bytes in memory have no file name, so the "3ds" hint tells assimp the format.
        const void* scene =
            peer.importFromMemory(reinterpret_cast<const char*>(bytes.data()),
                                  unsigned(bytes.size()), unsigned(state.range(1)), "3ds");
        if (!scene) {
            state.SkipWithError("assimp refused the file");
            return;
        }
        peer.releaseImport(scene);
    }
}

// Equals assimp's aiProcess_JoinIdenticalVertices, repeated here because its headers aren't
// included.
constexpr int JOIN_IDENTICAL_VERTICES = 0x2;

} // namespace

BENCHMARK(ours)->ArgName("smoothing")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Each pair is smoothing, then flags; joining is measured only on the file with smoothing groups.
BENCHMARK(assimp)
    ->ArgNames({"smoothing", "flags"})
    ->Args({1, 0})
    ->Args({1, JOIN_IDENTICAL_VERTICES})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
