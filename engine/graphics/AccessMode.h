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

    bool canRead() const { return readable_; }
    bool canWrite() const { return writable_; }

    const AccessMode& withRead() const { return *plusRead_; }
    const AccessMode& withoutRead() const { return *minusRead_; }
    const AccessMode& withWrite() const { return *plusWrite_; }
    const AccessMode& withoutWrite() const { return *minusWrite_; }

private:
    AccessMode(const char* name, bool read, bool write, const AccessMode& withRead,
               const AccessMode& withoutRead, const AccessMode& withWrite,
               const AccessMode& withoutWrite)
        : Enumeration(name), readable_(read), writable_(write), plusRead_(&withRead),
          minusRead_(&withoutRead), plusWrite_(&withWrite), minusWrite_(&withoutWrite) {}

    bool readable_;
    bool writable_;
    const AccessMode* plusRead_;
    const AccessMode* minusRead_;
    const AccessMode* plusWrite_;
    const AccessMode* minusWrite_;
};

} // namespace Quor::Graphics
