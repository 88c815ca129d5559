#include "engine/platform/host/ByteSource.h"

#include "engine/platform/host/Files.h"

#include <cstring>
#include <sys/stat.h>

namespace Quor::Platform::Host {

bool FileByteSource::open(const std::string& path) {
    close();
    std::string resolved = resolvePath(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    file_ = std::fopen(resolved.c_str(), "rb");
    if (!file_)
        return false;
    size_ = static_cast<uint64_t>(st.st_size);
    position_ = 0;
    return true;
}

void FileByteSource::close() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
    size_ = 0;
}

size_t FileByteSource::read(void* buffer, size_t count) {
    if (!file_ || position_ >= size_ || count == 0)
        return 0;
    if (std::fseek(file_, static_cast<long>(position_), SEEK_SET) != 0)
        return 0;
    size_t n = std::fread(buffer, 1, count, file_);
    position_ += n;
    return n;
}

bool FileByteSource::seek(uint64_t offset) {
    if (!file_)
        return false;
    position_ = offset;
    return true;
}

size_t MemoryByteSource::read(void* buffer, size_t count) {
    if (position_ >= size_ || count == 0)
        return 0;
    uint64_t left = size_ - position_;
    size_t n = count < left ? count : static_cast<size_t>(left);
    std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
}

} // namespace Quor::Platform::Host
