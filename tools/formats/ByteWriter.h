// Little-endian byte buffer that the file writers build their output in. Every multi-byte
// value goes out least significant byte first, whatever the host's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Formats {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void i16(std::int16_t v);
    void u32(std::uint32_t v);
    void i32(std::int32_t v);
    void f32(float v);
    // Four ASCII characters as they stand (RIFF chunk ids, "BM" and the like).
    void tag(const char* text, std::size_t count);
    void raw(const void* data, std::size_t count);
    void raw(const Bytes& data);
    void zeros(std::size_t count);

    // Overwrite a value written earlier (lengths that are known only at the end).
    void patchU32(std::size_t offset, std::uint32_t v);

    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace Tools::Formats
