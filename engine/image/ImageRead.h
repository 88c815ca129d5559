// Block reads for the image importers: a stream may hand over a block in pieces, and only
// the end of the stream (or an error) makes a read come up short.
#pragma once
#include "engine/io/InputStream.h"

#include <cstddef>
#include <cstdint>

namespace Quor::Image {

// Bytes read into buffer, up to count; fewer only when the stream ended.
inline size_t readUpTo(InputStream& stream, void* buffer, size_t count) {
    auto* to = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const size_t asked = count - done;
        const size_t got = countBytesRead(stream.readBlock(to + done, asked), asked);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

inline bool readAll(InputStream& stream, void* buffer, size_t count) {
    return readUpTo(stream, buffer, count) == count;
}

} // namespace Quor::Image
