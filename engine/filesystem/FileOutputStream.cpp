#include "engine/filesystem/FileOutputStream.h"

namespace Host = Quor::Platform::Host;

namespace Quor::Filesystem {

FileOutputStream_Win::FileOutputStream_Win(const Path& path) : FileOutputStream(path) {
    handle_ = Host::openForWriting(path.getText());
    if (handle_ == Host::kNoFile)
        throw IOException();
    markOpen();
}

FileOutputStream_Win::~FileOutputStream_Win() { closeQuietly(); }

void FileOutputStream_Win::sync() {
    if (handle_ == Host::kNoFile || !Host::syncFile(handle_))
        throw IOException();
}

void FileOutputStream_Win::doWriteByte(uint8_t value) {
    if (handle_ == Host::kNoFile || !Host::writeFile(handle_, &value, 1))
        throw IOException();
}

void FileOutputStream_Win::doWriteBlock(const void* data, size_t count) {
    if (handle_ == Host::kNoFile || !data)
        throw IOException();
    if (count > 0 && !Host::writeFile(handle_, data, count))
        throw IOException();
}

void FileOutputStream_Win::doClose() {
    if (handle_ == Host::kNoFile)
        return;
    const bool closed = Host::closeFile(handle_);
    handle_ = Host::kNoFile;
    if (!closed)
        throw IOException();
}

} // namespace Quor::Filesystem
