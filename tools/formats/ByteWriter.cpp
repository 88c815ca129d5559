/*
 * Appends values to one growing byte vector, splitting integers by shifts so that the result
 * doesn't depend on the host. Signed integers and floats become unsigned values of the same width
 * and go through the unsigned writers.
 */
#include "tools/formats/ByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace Tools::Formats {

void ByteWriter::u8(std::uint8_t v) { bytes_.push_back(v); }

void ByteWriter::u16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }

// 0x11223344 goes out as 44 33 22 11.
void ByteWriter::u32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void ByteWriter::i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }

// memcpy takes over the bit pattern without breaking the aliasing rules; a cast to an integer
// would convert the value instead.
void ByteWriter::f32(float v) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof v, "float must be 32 bits");
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::tag(const char* text, std::size_t count) { raw(text, count); }

void ByteWriter::raw(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
}

void ByteWriter::raw(const Bytes& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

void ByteWriter::zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

// Replaces four bytes that are already there and never grows the buffer.
void ByteWriter::patchU32(std::size_t offset, std::uint32_t v) {
    if (offset + 4 > bytes_.size())
        throw std::out_of_range("ByteWriter::patchU32 past the end");
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

} // namespace Tools::Formats
