/*
 * Reads bytes from an open file or from memory, each source keeping its own position and a size
 * fixed at the start. Seeking only stores the position; read checks it against the size, so one
 * past the end gives 0 bytes.
 */
#include "engine/platform/host/ByteSource.h"

#include "engine/platform/host/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Quor::Platform::Host {

bool FileByteSource::open(const std::string& path, uint64_t maxBytes) {
    // Done first, so a failed open leaves the source closed rather than on the former file.
    close();
    const FileHandle file = openForReading(path, maxBytes, failure_);
    if (file == NO_FILE)
        return false;
    struct stat st;
    if (::fstat(file, &st) != 0) {
        // Taken before closeFile, which may change errno.
        failure_ = std::strerror(errno);
        closeFile(file);
        return false;
    }
    file_ = file;
    size_ = static_cast<uint64_t>(st.st_size);
    position_ = 0;
    failure_.clear();
    return true;
}

void FileByteSource::close() {
    if (file_ >= 0)
        closeFile(file_);
    file_ = -1;
    position_ = 0;
    size_ = 0;
}

size_t FileByteSource::read(void* buffer, size_t count) {
    if (file_ < 0 || position_ >= size_ || count == 0)
        return 0;
    // Never past the size it had when opened, however the file grows.
    const uint64_t left = size_ - position_;
    size_t done = 0;
    auto* to = static_cast<unsigned char*>(buffer);
    // pread may give fewer bytes than asked, so it is repeated from where it stopped. A signal's
    // interruption is retried; an error or an early end returns what was read so far.
    while (done < count && done < left) {
        const size_t asked = static_cast<size_t>(std::min<uint64_t>(count - done, left - done));
        const ssize_t n = ::pread(file_, to + done, asked, static_cast<off_t>(position_ + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    position_ += done;
    return done;
}

bool FileByteSource::seek(uint64_t offset) {
    if (file_ < 0)
        return false;
    position_ = offset;
    return true;
}

size_t MemoryByteSource::read(void* buffer, size_t count) {
    if (position_ >= size_ || count == 0)
        return 0;
    // The check above keeps this from wrapping when the position is past the end.
    uint64_t left = size_ - position_;
    size_t n = count < left ? count : static_cast<size_t>(left);
    std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
}

} // namespace Quor::Platform::Host
