// The machine's own file system, relative to the current directory.
#pragma once
#include "engine/filesystem/StorageDevice.h"

namespace Quor::Filesystem {

class NativeStorage_Win : public StorageDevice {
public:
    NativeStorage_Win() = default;

    // The empty path describes the current directory (keeping the empty text).
    void getFileInfo(const Path& path, FileInfo& result) override;
    bool list(const Path& folder, std::set<Path>& result, const ListOptions& options) override;
    // A file stream read through a 4096-byte buffer.
    InputStream* createInputStream(const Path& path, bool littleEndian, uint64_t maxBytes) override;
    // An unbuffered file stream.
    OutputStream* createOutputStream(const Path& path, bool littleEndian) override;
    // Writes a temporary file beside the target, syncs it and renames it over the target.
    bool saveFile(const Path& path,
                  const std::function<void(OutputStream&)>& writeContents) override;

    // The name the path has on disk: names that differ only in letter case or separators and
    // lead to one file have the same one.
    static std::string getNameOnDisk(const Path& path);

    static constexpr size_t INPUT_BUFFER_SIZE = 4096;
    // The longest current-directory name that the engine accepts.
    static constexpr size_t MAX_DIRECTORY_LENGTH = 1024;
};

} // namespace Quor::Filesystem
