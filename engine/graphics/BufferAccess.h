// The access asked for when a buffer is locked.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class BufferAccess : public Std::Enumeration<BufferAccess> {
    QUOR_LINKED_ENUMERATION(BufferAccess)

    static const BufferAccess READ_ONLY;
    // For a caller that fills the whole buffer, as TriMesh does with its indices.
    static const BufferAccess OVERWRITE;
    static const BufferAccess READ_WRITE;
    static const BufferAccess PARTIAL_OVERWRITE;

    // False for both overwriting modes; a caller that needs the old contents must lock with
    // READ_ONLY or READ_WRITE.
    bool canRead() const { return readable_; }
    bool canWrite() const { return writable_; }

private:
    // Private, so outside code cannot make further modes.
    BufferAccess(const char* name, bool read, bool write)
        : Enumeration(name), readable_(read), writable_(write) {}

    bool readable_;
    bool writable_;
};

} // namespace Quor::Graphics
