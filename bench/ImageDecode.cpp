// Decoding a 1024 x 1024 24-bit BMP and TGA from memory: our importers side by side with
// stb_image in the same run. Both make a fresh pixel buffer per decode.
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ImageImporterBMP.h"
#include "engine/image/ImageImporterTGA.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bench::BytesInput;

constexpr int SIDE = 1024;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A picture with some variety, blue, green, red a pixel.
void appendPixels(std::vector<uint8_t>& out) {
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            out.push_back(uint8_t(x ^ y));
            out.push_back(uint8_t(x + 3 * y));
            out.push_back(uint8_t(x * y >> 4));
        }
}

const std::vector<uint8_t>& bmpFile() {
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> out = {'B', 'M'};
        put32(out, 54 + SIDE * SIDE * 3);
        put32(out, 0);
        put32(out, 54);
        put32(out, 40);
        put32(out, SIDE);
        put32(out, SIDE);
        put16(out, 1);
        put16(out, 24);
        for (int i = 0; i < 6; ++i)
            put32(out, 0);
        appendPixels(out); // rows of 3072 bytes need no padding
        return out;
    }();
    return file;
}

const std::vector<uint8_t>& tgaFile() {
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0};
        put16(out, 0);
        put16(out, 0);
        put16(out, SIDE);
        put16(out, SIDE);
        out.push_back(24);
        out.push_back(0);
        appendPixels(out);
        return out;
    }();
    return file;
}

template <typename Importer>
void decodeWithQuor(benchmark::State& state, const std::vector<uint8_t>& file) {
    Importer importer;
    const Quor::Graphics::TextureLoadParameters parameters;
    for (auto _ : state) {
        BytesInput stream(file);
        Quor::Image::SoftwareSurface* surface = importer.import(stream, "bench", parameters);
        if (!surface) {
            state.SkipWithError("the importer refused the file");
            return;
        }
        benchmark::DoNotOptimize(surface->getData()[0]);
        surface->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * SIDE * SIDE * 3);
}

void decodeWithStb(benchmark::State& state, const std::vector<uint8_t>& file) {
    for (auto _ : state) {
        int w, h, comp;
        stbi_uc* pixels = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &comp, 3);
        if (!pixels) {
            state.SkipWithError(stbi_failure_reason());
            return;
        }
        benchmark::DoNotOptimize(pixels[0]);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * SIDE * SIDE * 3);
}

void BM_Bmp24_Quor(benchmark::State& state) { decodeWithQuor<Quor::Image::ImageImporterBMP>(state, bmpFile()); }
void BM_Bmp24_Stb(benchmark::State& state) { decodeWithStb(state, bmpFile()); }
void BM_Tga24_Quor(benchmark::State& state) { decodeWithQuor<Quor::Image::ImageImporterTGA>(state, tgaFile()); }
void BM_Tga24_Stb(benchmark::State& state) { decodeWithStb(state, tgaFile()); }

} // namespace

BENCHMARK(BM_Bmp24_Quor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bmp24_Stb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tga24_Quor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tga24_Stb)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
