// Byte streams on files: each keeps the path it was opened with.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/io/InputStream.h"
#include "engine/platform/host/Files.h"

namespace Quor::Filesystem {

class FileInputStream : public InputStream {
public:
    const Path& getPath() const { return path_; }

protected:
    explicit FileInputStream(const Path& path) : path_(path) {}

private:
    Path path_;
};

// A file opened through the host for reading: it must exist; others may read it too.
class FileInputStream_Win : public FileInputStream {
public:
    // Throws IOException when the file can't be opened.
    explicit FileInputStream_Win(const Path& path);
    ~FileInputStream_Win() override;

    // The next byte, or END_OF_STREAM at the end of the file.
    int read() override;
    // The bytes read, or END_OF_STREAM when none were left.
    size_t readBlock(void* buffer, size_t count) override;

protected:
    void doClose() override;

private:
    Platform::Host::FileHandle handle_ = Platform::Host::kNoFile;
};

} // namespace Quor::Filesystem
