// Byte builders for image files, and a way to run an importer over bytes in memory.
#pragma once
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ImageImporter.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/io/IOException.h"
#include "engine/std/Ref.h"
#include "tests/engine/io/StreamFakes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ImageTest {

using Bytes = std::vector<uint8_t>;
using Quor::Image::SoftwareSurface;
using Quor::Std::Ref;

// Little-endian writing.
struct Writer {
    Bytes bytes;
    Writer& u8(unsigned v) {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    Writer& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Writer& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Writer& i32(int32_t v) { return u32(uint32_t(v)); }
    Writer& raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Writer& text(const std::string& t) {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
};

// The 14-byte file header and 40-byte information header; palette and pixels follow.
inline Bytes bmpHeaders(int32_t width, int32_t height, unsigned bitsPerPixel) {
    Writer w;
    w.text("BM").u32(0).u16(0).u16(0).u32(54 + (bitsPerPixel == 8 ? 1024 : 0));
    w.u32(40)
        .i32(width)
        .i32(height)
        .u16(1)
        .u16(bitsPerPixel)
        .u32(0)
        .u32(0)
        .i32(2835)
        .i32(2835)
        .u32(0)
        .u32(0);
    return w.bytes;
}

// A palette of 256 entries (blue, green, red, spare) where entry i is (i, 255 - i, i / 2)
// in red, green, blue.
inline Bytes bmpPalette() {
    Writer w;
    for (unsigned i = 0; i < 256; ++i)
        w.u8(i / 2).u8(255 - i).u8(i).u8(0);
    return w.bytes;
}

struct TgaHeader {
    unsigned idLength = 0, colourMapType = 0, imageType = 2;
    unsigned firstEntry = 0, mapLength = 0, entryBits = 0;
    unsigned width = 1, height = 1, depth = 24, descriptor = 0;
};

inline Bytes tgaHeader(const TgaHeader& h) {
    Writer w;
    w.u8(h.idLength)
        .u8(h.colourMapType)
        .u8(h.imageType)
        .u16(h.firstEntry)
        .u16(h.mapLength)
        .u8(h.entryBits);
    w.u16(0).u16(0).u16(h.width).u16(h.height).u8(h.depth).u8(h.descriptor);
    return w.bytes;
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
    IoTest::MemoryInput stream(bytes);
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

} // namespace ImageTest
