// Read and write access, used as the render context's depth mode: read switches the depth
// test, write the depth writes. Each value links to the values with one flag changed.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class AccessMode : public Std::Enumeration<AccessMode> {
    QUOR_LINKED_ENUMERATION(AccessMode)

    static const AccessMode NONE;
    static const AccessMode READ_ONLY;
    static const AccessMode WRITE_ONLY;
    static const AccessMode READ_WRITE;

    bool canRead() const { return readable; }
    bool canWrite() const { return writable; }

    const AccessMode& withRead() const { return *plusRead; }
    const AccessMode& withoutRead() const { return *minusRead; }
    const AccessMode& withWrite() const { return *plusWrite; }
    const AccessMode& withoutWrite() const { return *minusWrite; }

private:
    AccessMode(const char* name, bool read, bool write, const AccessMode& withRead,
               const AccessMode& withoutRead, const AccessMode& withWrite,
               const AccessMode& withoutWrite)
        : Enumeration(name), readable(read), writable(write), plusRead(&withRead),
          minusRead(&withoutRead), plusWrite(&withWrite), minusWrite(&withoutWrite) {}

    bool readable;
    bool writable;
    const AccessMode* plusRead;
    const AccessMode* minusRead;
    const AccessMode* plusWrite;
    const AccessMode* minusWrite;
};

} // namespace Quor::Graphics
