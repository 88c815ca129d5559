/*
 * Passes reads to an inner stream that requiredStream has checked, and lets owned_ decide about
 * closing and deleting it.
 */
#include "engine/io/NarrowFilterInputStream.h"

#include "engine/io/RequiredStream.h"

NarrowFilterInputStream::NarrowFilterInputStream(InputStream* inner, bool owned)
    : inner_(requiredStream(inner)), owned_(owned) {
    markOpen();
}

NarrowFilterInputStream::~NarrowFilterInputStream() {
    // Must come before the delete, because doClose may still call the inner stream.
    closeQuietly();
    if (owned_)
        delete inner_;
}

int NarrowFilterInputStream::read() { return inner_->read(); }

size_t NarrowFilterInputStream::readBlock(void* buffer, size_t count) {
    return inner_->readBlock(buffer, count);
}

void NarrowFilterInputStream::doClose() {
    if (owned_)
        inner_->close();
}
