// Reading values back out of written files, least significant byte first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tools/formats/ByteWriter.h"

namespace QuorTest {

inline std::uint32_t u32At(const Tools::Formats::Bytes& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

inline std::uint16_t u16At(const Tools::Formats::Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

} // namespace QuorTest
