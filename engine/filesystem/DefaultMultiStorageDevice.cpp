#include "engine/filesystem/DefaultMultiStorageDevice.h"

#include "engine/io/IOException.h"

namespace Quor::Filesystem {

DefaultMultiStorageDevice::~DefaultMultiStorageDevice() {
    for (StorageDevice* device : devices_)
        delete device;
}

void DefaultMultiStorageDevice::getFileInfo(const Path& path, FileInfo& result) {
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->getFileInfo(path, result);
        if (result.exists())
            return;
    }
    result.clear();
}

bool DefaultMultiStorageDevice::list(const Path& folder, std::set<Path>& result,
                                     const ListOptions& options) {
    FileInfo info;
    getFileInfo(folder, info);
    if (!info.exists() || !info.isDirectory())
        return false;
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it)
        if (*it)
            (*it)->list(folder, result, options);
    return true;
}

InputStream* DefaultMultiStorageDevice::createInputStream(const Path& path, bool littleEndian) {
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it) {
        if (!*it)
            continue;
        try {
            if (InputStream* stream = (*it)->createInputStream(path, littleEndian))
                return stream;
        } catch (...) {
            // This device can't give the file; the next one may.
        }
    }
    throw IOException();
}

OutputStream* DefaultMultiStorageDevice::createOutputStream(const Path& path, bool littleEndian) {
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it)
        if (*it)
            if (OutputStream* stream = (*it)->createOutputStream(path, littleEndian))
                return stream;
    // Callers write to the stream at once: no stream is a failure, not a null.
    throw IOException();
}

bool DefaultMultiStorageDevice::saveFile(const Path& path,
                                         const std::function<void(OutputStream&)>& writeContents) {
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it)
        if (*it && (*it)->saveFile(path, writeContents))
            return true;
    throw IOException();
}

StorageDevice* DefaultMultiStorageDevice::getDevice(int index) {
    if (index < 0 || index >= getDeviceCount())
        return nullptr;
    return devices_[static_cast<size_t>(index)];
}

int DefaultMultiStorageDevice::addDevice(StorageDevice* device) {
    devices_.push_back(device);
    return getDeviceCount() - 1;
}

void DefaultMultiStorageDevice::deleteDevice(int index) {
    if (index < 0 || index >= getDeviceCount())
        return;
    delete devices_[static_cast<size_t>(index)];
    devices_[static_cast<size_t>(index)] = nullptr;
}

} // namespace Quor::Filesystem
