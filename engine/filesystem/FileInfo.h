// What a storage device knows of one path: whether it exists (on which device), and
// whether it is a file that can be read and written.
#pragma once
#include <string>

namespace Quor::Filesystem {

class StorageDevice;

class FileInfo {
public:
    FileInfo() = default;

    bool exists() const { return device != nullptr; }
    bool isDirectory() const { return !isFile; }
    void clear() {
        device = nullptr;
        path.clear();
    }
    void set(StorageDevice* owner, const std::string& text) {
        device = owner;
        path = text;
    }

    StorageDevice* device = nullptr; // null when the path doesn't exist
    std::string path;
    bool isFile = true;
    bool readable = false;
    bool writable = false;
};

} // namespace Quor::Filesystem
