// What the file streams do alike with the host's file handles.
#pragma once
#include "engine/io/IOException.h"
#include "engine/platform/host/Files.h"

namespace Quor::Filesystem {

// The handle of a file just opened; IOException when the host couldn't open it.
inline Platform::Host::FileHandle requireOpened(Platform::Host::FileHandle handle) {
    if (handle == Platform::Host::NO_FILE)
        throw IOException();
    return handle;
}

// Closes the handle, if any, and forgets it first, so that a failed close is not tried again.
inline void closeHandle(Platform::Host::FileHandle& handle) {
    if (handle == Platform::Host::NO_FILE)
        return;
    const bool closed = Platform::Host::closeFile(handle);
    handle = Platform::Host::NO_FILE;
    if (!closed)
        throw IOException();
}

} // namespace Quor::Filesystem
