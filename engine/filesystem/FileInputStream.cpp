/*
 * Reads a host file by single bytes or blocks, both through readWithin, which counts the bytes and
 * holds the total to the bound. Failures surface as exceptions, and reads without a handle are
 * refused.
 */
#include "engine/filesystem/FileInputStream.h"

#include "engine/filesystem/HostFileHandle.h"

#include <algorithm>
#include <cerrno>

namespace Host = Quor::Platform::Host;

namespace Quor::Filesystem {

FileInputStream_Win::FileInputStream_Win(const Path& path, uint64_t maxBytes)
    : FileInputStream(path), maxBytes_(maxBytes) {
    std::string reason;
    handle_ = Host::openForReading(path.getText(), maxBytes, reason);
    // The error number tells a missing file from one that exists but can't be opened.
    if (handle_ == Host::NO_FILE)
        throw FileException(reason, errno == ENOENT);
    markOpen();
}

FileInputStream_Win::~FileInputStream_Win() { closeQuietly(); }

size_t FileInputStream_Win::readWithin(void* buffer, size_t count) {
    // At the bound one more byte is asked for: one that comes means the file grew past it.
    const uint64_t left = maxBytes_ - bytesRead_;
    // With a bound of 10 and 8 bytes read, a request for 4 asks for 2. The next asks for 1: none
    // means the end, one means the file is too large.
    const size_t asked = left == 0 ? 1 : static_cast<size_t>(std::min<uint64_t>(count, left));
    const long n = Host::readFile(handle_, buffer, asked);
    if (n < 0)
        throw FileException(Host::lastErrorText(), false);
    if (n > 0 && left == 0)
        throw FileException(Host::tooLargeText(maxBytes_), false);
    bytesRead_ += static_cast<uint64_t>(n);
    return static_cast<size_t>(n);
}

int FileInputStream_Win::read() {
    if (handle_ == Host::NO_FILE)
        throw IOException();
    unsigned char byte;
    return readWithin(&byte, 1) == 0 ? END_OF_STREAM : byte;
}

size_t FileInputStream_Win::readBlock(void* buffer, size_t count) {
    if (handle_ == Host::NO_FILE || !buffer)
        throw IOException();
    // Must return before readWithin, which at the bound asks for one byte even when count is 0 and
    // would write past an empty buffer.
    if (count == 0)
        return 0;
    const size_t n = readWithin(buffer, count);
    return n == 0 ? static_cast<size_t>(END_OF_STREAM) : n;
}

void FileInputStream_Win::doClose() { closeHandle(handle_); }

} // namespace Quor::Filesystem
