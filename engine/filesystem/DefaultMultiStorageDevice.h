// A multi-storage device that asks its devices from the last added to the first, so a
// device added later overrides the ones before it; a device that fails to open a file for
// reading is passed over.
#pragma once
#include "engine/filesystem/MultiStorageDevice.h"

#include <vector>

namespace Quor::Filesystem {

class DefaultMultiStorageDevice : public MultiStorageDevice {
public:
    DefaultMultiStorageDevice() = default;
    ~DefaultMultiStorageDevice() override;

    // The first device that knows the path describes it.
    void getFileInfo(const Path& path, FileInfo& result) override;
    // Every device lists the folder into the one result; false when no device has the folder.
    bool list(const Path& folder, std::set<Path>& result, const ListOptions& options) override;
    // The first stream a device gives; throws IOException when every device failed.
    InputStream* createInputStream(const Path& path, bool littleEndian, uint64_t maxBytes) override;
    // The first stream a device gives; a device that throws ends the call with its error,
    // and IOException is thrown when no device gives one.
    OutputStream* createOutputStream(const Path& path, bool littleEndian) override;
    // Saved by the first device that takes the file; IOException when none does.
    bool saveFile(const Path& path,
                  const std::function<void(OutputStream&)>& writeContents) override;

    int getDeviceCount() override { return static_cast<int>(devices_.size()); }
    StorageDevice* getDevice(int index) override;
    int addDevice(StorageDevice* device) override;
    void deleteDevice(int index) override;

private:
    std::vector<StorageDevice*> devices_;
};

} // namespace Quor::Filesystem
