/*
 * Writes straight to a host file handle and turns failed host calls into IOException. Both
 * constructors refuse a handle that isn't open, and closing resets it to NO_FILE, so a later write
 * of a byte or a block, or a sync, throws.
 */
#include "engine/filesystem/FileOutputStream.h"

#include "engine/filesystem/HostFileHandle.h"

namespace Host = Quor::Platform::Host;

namespace Quor::Filesystem {

FileOutputStream_Win::FileOutputStream_Win(const Path& path) : FileOutputStream(path) {
    handle_ = requireOpened(Host::openForWriting(path.getText()));
    markOpen();
}

FileOutputStream_Win::FileOutputStream_Win(const Path& path, Host::FileHandle opened)
    : FileOutputStream(path) {
    handle_ = requireOpened(opened);
    markOpen();
}

FileOutputStream_Win::~FileOutputStream_Win() { closeQuietly(); }

void FileOutputStream_Win::sync() {
    if (handle_ == Host::NO_FILE || !Host::syncFile(handle_))
        throw IOException();
}

void FileOutputStream_Win::doWriteByte(uint8_t value) {
    if (handle_ == Host::NO_FILE || !Host::writeFile(handle_, &value, 1))
        throw IOException();
}

void FileOutputStream_Win::doWriteBlock(const void* data, size_t count) {
    if (handle_ == Host::NO_FILE || !data)
        throw IOException();
    // An empty block succeeds without a host call, but null data is refused even then.
    if (count > 0 && !Host::writeFile(handle_, data, count))
        throw IOException();
}

void FileOutputStream_Win::doClose() { closeHandle(handle_); }

} // namespace Quor::Filesystem
