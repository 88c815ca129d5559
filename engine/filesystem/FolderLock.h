// One process at a time keeps the files of a folder: a lock on the folder on disk that holds
// a file (the file's links followed, as a save follows them), held while this lives. Within
// the process every holder of one folder shares the lock; the last to go ends it.
#pragma once
#include "engine/filesystem/Path.h"

#include <string>

namespace Quor::Filesystem {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of the file's folder; true when it is held (also when it was already).
    // False with inUse set when another process holds it; false with inUse clear and the
    // reason for messages when the folder can't be locked at all.
    bool take(const Path& file, bool& inUse, std::string& reason);

private:
    static constexpr int NONE = -1;
    int handle_ = NONE;
};

} // namespace Quor::Filesystem
