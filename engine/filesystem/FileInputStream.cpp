#include "engine/filesystem/FileInputStream.h"

#include "engine/filesystem/HostFileHandle.h"

namespace Host = Quor::Platform::Host;

namespace Quor::Filesystem {

FileInputStream_Win::FileInputStream_Win(const Path& path) : FileInputStream(path) {
    handle_ = requireOpened(Host::openForReading(path.getText()));
    markOpen();
}

FileInputStream_Win::~FileInputStream_Win() { closeQuietly(); }

int FileInputStream_Win::read() {
    if (handle_ == Host::kNoFile)
        throw IOException();
    unsigned char byte;
    const long n = Host::readFile(handle_, &byte, 1);
    if (n < 0)
        throw IOException();
    return n == 0 ? END_OF_STREAM : byte;
}

size_t FileInputStream_Win::readBlock(void* buffer, size_t count) {
    if (handle_ == Host::kNoFile || !buffer)
        throw IOException();
    if (count == 0)
        return 0;
    const long n = Host::readFile(handle_, buffer, count);
    if (n < 0)
        throw IOException();
    return n == 0 ? static_cast<size_t>(END_OF_STREAM) : static_cast<size_t>(n);
}

void FileInputStream_Win::doClose() { closeHandle(handle_); }

} // namespace Quor::Filesystem
