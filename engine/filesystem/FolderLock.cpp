/*
 * Holds one host folder lock from a successful take until destruction; a failed take leaves no
 * handle, so it can be tried again.
 */
#include "engine/filesystem/FolderLock.h"

#include "engine/platform/host/Files.h"

namespace Quor::Filesystem {

namespace Host = Platform::Host;
static_assert(Host::NO_LOCK == -1, "a lock not held is the host's none");

FolderLock::~FolderLock() {
    if (handle_ != NONE)
        Host::releaseFolderLock(handle_);
}

bool FolderLock::take(const Path& file, bool& inUse, std::string& reason) {
    inUse = false;
    if (handle_ != NONE)
        return true;
    handle_ = Host::lockFolderOf(file.getText(), inUse);
    if (handle_ != NONE)
        return true;
    // When another process holds the lock, reason keeps what the caller passed in.
    if (!inUse)
        reason = Host::lastErrorText();
    return false;
}

} // namespace Quor::Filesystem
