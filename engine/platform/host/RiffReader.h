// A reader of RIFF files (WAV): it descends into chunks, ascends out of them and reads
// bytes, as the system's multimedia file calls do. Chunk sizes come from the file and are
// never trusted: a search ends at its parent's end or the file's end, whichever is first,
// odd-sized chunks are followed by their pad byte, and nothing is allocated.
#pragma once
#include "engine/platform/host/ByteSource.h"

#include <cstddef>
#include <cstdint>

namespace Quor::Platform::Host {

// A four-character code as it is stored: the first character in the lowest byte.
constexpr uint32_t fourCC(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;       // as stated: the data's length (a form type counts as data)
    uint32_t formType = 0;   // "RIFF" and "LIST" chunks only
    uint64_t dataOffset = 0; // where the data begins (for "RIFF" and "LIST": the form type)
};

class RiffReader {
public:
    enum class Find {
        None,  // the chunk that starts at the current position
        Chunk, // the next chunk with the id of the chunk given
        Riff,  // the next "RIFF" chunk with the form type of the chunk given
        List,  // the next "LIST" chunk with the form type of the chunk given
    };

    // The source is not owned; the reader starts at its current position.
    explicit RiffReader(ByteSource& source) : source_(source) {}

    // Reads a chunk's header into chunk and moves to its data (past the form type of a
    // "RIFF" or "LIST" chunk). Searches look from the current position up to the end of
    // parent (the whole file without one). False, with the position as it was, when no such
    // chunk is there in full header.
    bool descend(RiffChunk& chunk, const RiffChunk* parent, Find find);
    // Moves past the end of the chunk and its pad byte.
    bool ascend(const RiffChunk& chunk);
    // Reads up to count bytes from the position, as far as the file goes: the number read.
    size_t read(void* buffer, size_t count);
    // Moves to an offset from the start of the file.
    bool seek(uint64_t offset) { return source_.seek(offset); }
    uint64_t position() const { return source_.position(); }
    // The bytes from the position to the end of the file: more can't be read.
    uint64_t remaining() const;

private:
    bool readHeader(uint64_t at, uint64_t end, RiffChunk& chunk);

    ByteSource& source_;
};

} // namespace Quor::Platform::Host
