/*
 * Presents a stack of storage devices as one, walking the vector backwards so that the newest
 * device answers first. Lookups, opens and saves stop at the first device that succeeds, while a
 * listing merges what the devices find into one set. A deleted device leaves a null slot, which
 * the walks skip.
 */
#include "engine/filesystem/DefaultMultiStorageDevice.h"

#include "engine/io/IOException.h"

#include <exception>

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
    // With no device left to ask, nothing has touched result yet, so it is cleared here instead of
    // keeping what the caller passed in.
    result.clear();
}

bool DefaultMultiStorageDevice::list(const Path& folder, std::set<Path>& result,
                                     const ListOptions& options) {
    FileInfo info;
    getFileInfo(folder, info);
    // The newest device that knows the path decides: a file there hides a folder of the same name
    // in an older device, and nothing is listed.
    if (!info.exists() || !info.isDirectory())
        return false;
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it)
        if (*it)
            (*it)->list(folder, result, options);
    return true;
}

InputStream* DefaultMultiStorageDevice::createInputStream(const Path& path, bool littleEndian,
                                                          uint64_t maxBytes) {
    // The first device's own reason is kept for the message, unless a later one has the file
    // but can't give it.
    std::exception_ptr reason;
    // True while each FileException so far said the file was missing. If the newest device reports
    // it missing and the next one is refused access, the second error replaces the first and this
    // turns false, so a third error changes nothing.
    bool missing = true;
    for (auto it = devices_.rbegin(); it != devices_.rend(); ++it) {
        if (!*it)
            continue;
        try {
            if (InputStream* stream = (*it)->createInputStream(path, littleEndian, maxBytes))
                return stream;
        } catch (const FileException& e) {
            // This device can't give the file; the next one may.
            if (!reason || (missing && !e.isMissing()))
                reason = std::current_exception();
            missing = missing && e.isMissing();
        } catch (...) {
        }
    }
    if (reason)
        std::rethrow_exception(reason);
    // Reached when no device gave a stream and none threw a FileException; other exceptions leave
    // no reason behind.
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
    // Only a false answer moves on to an older device; an exception leaves the loop and reaches
    // the caller.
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
    // The slot is emptied, not erased: after deleting index 1 of 3, index 2 still finds its device
    // and the count stays 3. A second delete of index 1 does nothing.
    delete devices_[static_cast<size_t>(index)];
    devices_[static_cast<size_t>(index)] = nullptr;
}

} // namespace Quor::Filesystem
