/*
 * Walks the chunks of a RIFF file through a byte source whose position is the reader's only state
 * between calls. A search reads one header at a time and hops over a chunk that doesn't match
 * without looking inside it. Callers descend into the outer chunk, pass it as the parent to search
 * within it, and ascend to reach what follows.
 */
#include "engine/platform/host/RiffReader.h"

#include <algorithm>

namespace Quor::Platform::Host {

namespace {

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool hasFormType(uint32_t id) { return id == fourCC("RIFF") || id == fourCC("LIST"); }

} // namespace

// On failure chunk may be half filled and the position moved, so descend passes a local and
// restores the position itself.
bool RiffReader::readHeader(uint64_t at, uint64_t end, RiffChunk& chunk) {
    uint64_t headerSize = 8;
    if (at + headerSize > end || !source_.seek(at))
        return false;
    uint8_t header[12];
    if (source_.read(header, 8) != 8)
        return false;
    chunk.id = le32(header);
    chunk.size = le32(header + 4);
    chunk.formType = 0;
    chunk.dataOffset = at + 8;
    if (hasFormType(chunk.id)) {
        if (at + 12 > end || source_.read(header + 8, 4) != 4)
            return false;
        chunk.formType = le32(header + 8);
    }
    return true;
}

bool RiffReader::descend(RiffChunk& chunk, const RiffChunk* parent, Find find) {
    const uint64_t start = source_.position();
    uint64_t end = source_.size();
    // A RIFF chunk at 0 that states size 36 has its data at 8, so the search ends at 44, or sooner
    // if the file does.
    if (parent)
        end = std::min(end, parent->dataOffset + parent->size);
    const RiffChunk wanted = chunk;
    uint64_t at = start;
    RiffChunk found;
    for (;;) {
        if (!readHeader(at, end, found)) {
            source_.seek(start);
            return false;
        }
        bool match = false;
        switch (find) {
        case Find::None:
            match = true;
            break;
        case Find::Chunk:
            match = found.id == wanted.id;
            break;
        case Find::Riff:
            match = found.id == fourCC("RIFF") && found.formType == wanted.formType;
            break;
        case Find::List:
            match = found.id == fourCC("LIST") && found.formType == wanted.formType;
            break;
        }
        if (match)
            break;
        // Every step moves on by at least a header, so the search ends.
        at = found.dataOffset + found.size + (found.size & 1u);
    }
    chunk = found;
    // Nested chunks start after the form type: with a RIFF header at 0 the position becomes 12.
    source_.seek(found.dataOffset + (hasFormType(found.id) ? 4 : 0));
    return true;
}

bool RiffReader::ascend(const RiffChunk& chunk) {
    // Worked out from the chunk alone, however much of it was read: data at 20 with size 5 leads
    // to 26.
    return source_.seek(chunk.dataOffset + chunk.size + (chunk.size & 1u));
}

size_t RiffReader::read(void* buffer, size_t count) {
    if (!buffer || count == 0)
        return 0;
    return source_.read(buffer, count);
}

uint64_t RiffReader::remaining() const {
    uint64_t at = source_.position();
    uint64_t size = source_.size();
    // A position past the end gives 0, where the plain subtraction would wrap round.
    return at < size ? size - at : 0;
}

} // namespace Quor::Platform::Host
