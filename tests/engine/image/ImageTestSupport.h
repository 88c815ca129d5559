// Byte builders for image files (through the tools' byte writer), and a way to run an importer over
// bytes in memory.
#pragma once
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ImageImporter.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/io/IOException.h"
#include "engine/std/Ref.h"
#include "tests/engine/io/StreamFakes.h"
#include "tools/formats/ByteWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace QuorTest {

using Bytes = std::vector<uint8_t>;
using Quor::Image::SoftwareSurface;
using Quor::Std::Ref;

// The 14-byte file header and 40-byte information header; palette and pixels follow.
inline Bytes bmpHeaders(int32_t width, int32_t height, unsigned bitsPerPixel) {
    Tools::Formats::ByteWriter w;
    w.tag("BM", 2);
    w.u32(0); // file size
    w.u16(0);
    w.u16(0);
    w.u32(54 + (bitsPerPixel == 8 ? 1024 : 0));
    w.u32(40);
    w.i32(width);
    w.i32(height);
    w.u16(1);
    w.u16(uint16_t(bitsPerPixel));
    w.u32(0);
    w.u32(0);
    w.i32(2835);
    w.i32(2835);
    w.u32(0);
    w.u32(0);
    return w.take();
}

// A palette of 256 entries (blue, green, red, spare) where entry i is (i, 255 - i, i / 2)
// in red, green, blue.
inline Bytes bmpPalette() {
    Tools::Formats::ByteWriter w;
    for (unsigned i = 0; i < 256; ++i) {
        w.u8(uint8_t(i / 2));
        w.u8(uint8_t(255 - i));
        w.u8(uint8_t(i));
        w.u8(0);
    }
    return w.take();
}

struct TgaHeader {
    unsigned idLength = 0, colourMapType = 0, imageType = 2;
    unsigned firstEntry = 0, mapLength = 0, entryBits = 0;
    unsigned width = 1, height = 1, depth = 24, descriptor = 0;
};

inline Bytes tgaHeader(const TgaHeader& h) {
    Tools::Formats::ByteWriter w;
    w.u8(uint8_t(h.idLength));
    w.u8(uint8_t(h.colourMapType));
    w.u8(uint8_t(h.imageType));
    w.u16(uint16_t(h.firstEntry));
    w.u16(uint16_t(h.mapLength));
    w.u8(uint8_t(h.entryBits));
    w.u16(0); // origin
    w.u16(0);
    w.u16(uint16_t(h.width));
    w.u16(uint16_t(h.height));
    w.u8(uint8_t(h.depth));
    w.u8(uint8_t(h.descriptor));
    return w.take();
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes repeat(std::initializer_list<uint8_t> unit, size_t times) {
    Bytes out;
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), unit);
    return out;
}

inline Bytes cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

inline Bytes textBytes(const std::string& t) { return Bytes(t.begin(), t.end()); }

// What an importer made of some bytes: a surface, nothing, or a thrown stream failure.
struct Outcome {
    Ref<SoftwareSurface> surface;
    bool threw = false;
    bool failed() const { return threw || !surface; }
};

inline Outcome runImporter(Quor::Image::ImageImporter& importer, const Bytes& bytes) {
    Outcome outcome;
    QuorTest::MemoryInput stream(bytes);
    try {
        outcome.surface = Ref<SoftwareSurface>(
            importer.import(stream, "memory", Quor::Graphics::TextureLoadParameters()));
    } catch (const IOException&) {
        outcome.threw = true;
    }
    return outcome;
}

inline Bytes pixelsOf(SoftwareSurface& surface) {
    const uint8_t* data = surface.getData();
    return Bytes(data, data + surface.getDataSize());
}

} // namespace QuorTest
