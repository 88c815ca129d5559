/*
 * Builds nested RIFF lists in one buffer, with a stack of the offsets where the sizes of the open
 * lists stand. beginList leaves a zero there, and endList patches the innermost one; plain chunks
 * know their size at once.
 */
#include "tools/formats/Riff.h"

#include <stdexcept>

namespace Tools::Formats {

void RiffWriter::checkId(const std::string& id) {
    if (id.size() != 4)
        throw std::invalid_argument("a RIFF id has four characters");
}

void RiffWriter::beginList(const std::string& id, const std::string& formType) {
    checkId(id);
    checkId(formType);
    out_.tag(id.data(), 4);
    open_.push_back(out_.size());
    out_.u32(0);
    out_.tag(formType.data(), 4);
}

void RiffWriter::endList() {
    if (open_.empty())
        throw std::logic_error("RiffWriter::endList without an open list");
    const std::size_t sizeAt = open_.back();
    open_.pop_back();
    // The size field doesn't count itself. An outer list with only its form type has 12 bytes and
    // its size at 4, which gives 12 - 4 - 4 = 4.
    out_.patchU32(sizeAt, static_cast<std::uint32_t>(out_.size() - sizeAt - 4));
}

void RiffWriter::chunk(const std::string& id, const Bytes& content) {
    checkId(id);
    out_.tag(id.data(), 4);
    out_.u32(static_cast<std::uint32_t>(content.size()));
    out_.raw(content);
    if (content.size() % 2 != 0)
        out_.u8(0);
}

Bytes RiffWriter::take() {
    if (!open_.empty())
        throw std::logic_error("RiffWriter::take with an open list");
    return out_.take();
}

} // namespace Tools::Formats
