/*
 * Builds nested chunks in one buffer, with a stack of the start offsets of the chunks still open.
 * begin leaves a zero length that end patches once the content is there, so the two must pair up
 * before take.
 */
#include "tools/formats/Chunk3dsWriter.h"

#include <stdexcept>

namespace Tools::Formats {

void Chunk3dsWriter::begin(std::uint16_t id) {
    open_.push_back(out_.size());
    out_.u16(id);
    out_.u32(0);
}

void Chunk3dsWriter::end() {
    if (open_.empty())
        throw std::logic_error("Chunk3dsWriter::end without an open chunk");
    const std::size_t start = open_.back();
    open_.pop_back();
    // The length field follows the 2-byte id. A chunk holding one u32 stores 6 + 4 = 10.
    out_.patchU32(start + 2, static_cast<std::uint32_t>(out_.size() - start));
}

void Chunk3dsWriter::string(const std::string& text) {
    if (text.size() > 99)
        throw std::invalid_argument("3DS strings hold at most 99 characters");
    if (text.find('\0') != std::string::npos)
        throw std::invalid_argument("3DS strings can't hold a zero byte");
    out_.raw(text.data(), text.size());
    out_.u8(0);
}

Bytes Chunk3dsWriter::take() {
    if (!open_.empty())
        throw std::logic_error("Chunk3dsWriter::take with an open chunk");
    return out_.take();
}

} // namespace Tools::Formats
