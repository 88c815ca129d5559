// Decoding a 1024 x 1024 24-bit BMP and TGA from memory: our importers side by side with
// stb_image in the same run. Both make a fresh pixel buffer per decode.
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ImageImporterBMP.h"
#include "engine/image/ImageImporterTGA.h"

#include "bench/BenchSupport.h"
#include "tools/formats/ByteWriter.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <cstdint>
#include <vector>

namespace {

using Bench::BytesInput;

// A row takes 1024 * 3 = 3072 bytes, a multiple of 4 as BMP requires. A side of 1023 would give
// 3069 and need padding that appendPixels doesn't write.
constexpr int SIDE = 1024;

using Tools::Formats::ByteWriter;

// A picture with some variety, blue, green, red a pixel.
void appendPixels(ByteWriter& out) {
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            out.u8(uint8_t(x ^ y));
            out.u8(uint8_t(x + 3 * y));
            // The cast keeps the low byte: for x = 100, y = 50, 5000 >> 4 is 312, stored as 56.
            out.u8(uint8_t(x * y >> 4));
        }
}

const std::vector<uint8_t>& bmpFile() {
    // Built on the first call, which happens before the timed loop starts, so making the file
    // isn't measured.
    static const std::vector<uint8_t> file = [] {
        ByteWriter out;
        out.tag("BM", 2);
        // 14 bytes of file header and 40 of info header come before the pixels, so 54 is also
        // their offset, written below.
        out.u32(54 + SIDE * SIDE * 3);
        out.u32(0);
        out.u32(54);
        out.u32(40);
        out.u32(SIDE);
        out.u32(SIDE);
        out.u16(1);
        out.u16(24);
        // Zero compression means plain pixels, and for those BMP lets the image size stay zero
        // too.
        out.zeros(6 * 4);
        appendPixels(out); // rows of 3072 bytes need no padding
        return out.take();
    }();
    return file;
}

const std::vector<uint8_t>& tgaFile() {
    static const std::vector<uint8_t> file = [] {
        ByteWriter out;
        // Type 2 is uncompressed true colour; with no id text and no colour map, the pixels
        // directly follow the 18-byte header.
        out.raw(Tools::Formats::Bytes{0, 0, 2, 0, 0, 0, 0, 0});
        out.u16(0);
        out.u16(0);
        out.u16(SIDE);
        out.u16(SIDE);
        out.u8(24);
        // No alpha bits and the bottom row first, as the BMP's positive height also says, so both
        // files hold the same picture.
        out.u8(0);
        appendPixels(out);
        return out.take();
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
        // Released inside the timed loop, so freeing the buffer counts, as it does for stb_image.
        surface->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * SIDE * SIDE * 3);
}

void decodeWithStb(benchmark::State& state, const std::vector<uint8_t>& file) {
    for (auto _ : state) {
        int w, h, comp;
        // The final 3 asks for three channels whatever the file holds, matching the byte count
        // below.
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

void BM_Bmp24_Quor(benchmark::State& state) {
    decodeWithQuor<Quor::Image::ImageImporterBMP>(state, bmpFile());
}
void BM_Bmp24_Stb(benchmark::State& state) { decodeWithStb(state, bmpFile()); }
void BM_Tga24_Quor(benchmark::State& state) {
    decodeWithQuor<Quor::Image::ImageImporterTGA>(state, tgaFile());
}
void BM_Tga24_Stb(benchmark::State& state) { decodeWithStb(state, tgaFile()); }

} // namespace

BENCHMARK(BM_Bmp24_Quor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bmp24_Stb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tga24_Quor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tga24_Stb)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
