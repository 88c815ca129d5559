// Byte streams into files: each keeps the path it was opened with.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/io/OutputStream.h"
#include "engine/platform/host/Files.h"

namespace Quor::Filesystem {

class FileOutputStream : public OutputStream {
public:
    const Path& getPath() const { return path_; }

protected:
    explicit FileOutputStream(const Path& path) : path_(path) {}

private:
    Path path_;
};

// A file created (or truncated) through the host for writing. Nothing is buffered: every
// write reaches the file at once.
class FileOutputStream_Win : public FileOutputStream {
public:
    // Throws IOException when the file can't be created, also when it is read-only.
    explicit FileOutputStream_Win(const Path& path);
    // Over a handle the host has opened for writing; the stream closes it.
    FileOutputStream_Win(const Path& path, Platform::Host::FileHandle opened);
    ~FileOutputStream_Win() override;

    void flush() override {}
    // Pushes what was written to the storage medium; throws IOException when it can't.
    void sync();

protected:
    void doWriteByte(uint8_t value) override;
    void doWriteBlock(const void* data, size_t count) override;
    void doClose() override;

private:
    Platform::Host::FileHandle handle_ = Platform::Host::NO_FILE;
};

} // namespace Quor::Filesystem
