// Byte streams on files: each keeps the path it was opened with.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/io/InputStream.h"
#include "engine/platform/host/Files.h"

#include <cstdint>

namespace Quor::Filesystem {

class FileInputStream : public InputStream {
public:
    const Path& getPath() const { return path_; }

protected:
    explicit FileInputStream(const Path& path) : path_(path) {}

private:
    Path path_;
};

// A file opened through the host for reading: it must exist and be a regular file of at
// most maxBytes, the most that its reader takes; others may read it too.
class FileInputStream_Win : public FileInputStream {
public:
    // Throws FileException with the host's reason when the file can't be opened.
    FileInputStream_Win(const Path& path, uint64_t maxBytes);
    ~FileInputStream_Win() override;

    // The next byte, or END_OF_STREAM at the end of the file.
    int read() override;
    // The bytes read, or END_OF_STREAM when none were left. A file that grows past its
    // bound while it is read throws FileException.
    size_t readBlock(void* buffer, size_t count) override;

protected:
    void doClose() override;

private:
    // Reads through the host within the bound: the number read, 0 at the end.
    size_t readWithin(void* buffer, size_t count);

    Platform::Host::FileHandle handle_ = Platform::Host::NO_FILE;
    uint64_t maxBytes_;
    uint64_t bytesRead_ = 0;
};

} // namespace Quor::Filesystem
