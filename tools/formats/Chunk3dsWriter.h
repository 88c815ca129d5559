// The chunk tree of 3DS files: each chunk is a u16 id, a u32 length that counts its 6 header
// bytes and everything nested inside, then its data and sub-chunks. begin opens a chunk,
// end closes the innermost one and fills in its length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace Tools::Formats {

class Chunk3dsWriter {
public:
    void begin(std::uint16_t id);
    void end();

    void u8(std::uint8_t v) { out_.u8(v); }
    void u16(std::uint16_t v) { out_.u16(v); }
    void i16(std::int16_t v) { out_.i16(v); }
    void u32(std::uint32_t v) { out_.u32(v); }
    void f32(float v) { out_.f32(v); }
    // A zero-terminated string; 3DS readers keep at most 99 characters, so longer ones throw.
    void string(const std::string& text);
    void raw(const Bytes& data) { out_.raw(data); }

    // The finished file; every chunk must be closed.
    Bytes take();

private:
    ByteWriter out_;
    std::vector<std::size_t> open_;
};

} // namespace Tools::Formats
