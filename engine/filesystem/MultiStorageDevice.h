// Several storage devices seen as one.
#pragma once
#include "engine/filesystem/StorageDevice.h"

namespace Quor::Filesystem {

class MultiStorageDevice : public StorageDevice {
public:
    virtual int getDeviceCount() = 0;
    // Null for an index whose device was deleted.
    virtual StorageDevice* getDevice(int index) = 0;
    // Takes the device over; returns its index.
    virtual int addDevice(StorageDevice* device) = 0;
    // Deletes the device; its slot stays empty so the other indices keep their meaning.
    virtual void deleteDevice(int index) = 0;
};

} // namespace Quor::Filesystem
