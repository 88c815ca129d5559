/*
 * Keeps the open flag in step with doClose, which runs at most once per successful close.
 */
#include "engine/io/Stream.h"

Stream::~Stream() = default;

void Stream::doClose() {}

void Stream::close() {
    if (!open_)
        return;
    // If this throws, the stream still counts as open; closeQuietly then clears the flag itself.
    doClose();
    open_ = false;
}

void Stream::markOpen() {
    if (open_)
        throw "Stream is already marked as being open";
    open_ = true;
}

void Stream::closeQuietly() noexcept {
    try {
        close();
    } catch (...) {
        open_ = false;
    }
}
