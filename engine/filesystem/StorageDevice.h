// A place files live in. All of the engine's file access goes through a device: it tells
// whether a path names a file or a folder, lists folders and opens byte streams.
#pragma once
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/ListOptions.h"
#include "engine/filesystem/Path.h"

#include <cstdint>
#include <functional>
#include <set>

class InputStream;
class OutputStream;

namespace Quor::Filesystem {

class StorageDevice {
public:
    virtual ~StorageDevice() = default;

    // Never throws; a path that doesn't exist leaves the info cleared.
    virtual void getFileInfo(const Path& path, FileInfo& result) = 0;
    // Adds the folder's entries that the options take, each joined to the folder. False when
    // the folder doesn't exist.
    virtual bool list(const Path& folder, std::set<Path>& result, const ListOptions& options) = 0;
    // The listing with the default options: every file and folder but "." and "..".
    virtual bool listAll(const Path& folder, std::set<Path>& result) {
        return list(folder, result, ListOptions());
    }
    // A stream the caller owns; deleting it closes the file. Throws IOException when the
    // file can't be opened (FileException when the device knows why). Typed values are read
    // little-endian unless asked otherwise. maxBytes is the most that the reader takes of this
    // kind of file: a larger one is refused, so is anything but a file.
    virtual InputStream* createInputStream(const Path& path, bool littleEndian,
                                           uint64_t maxBytes) = 0;
    // Creates or truncates the file; throws IOException when it can't.
    virtual OutputStream* createOutputStream(const Path& path, bool littleEndian) = 0;

    // Rewrites a whole file so that it is never left half written: writeContents fills a
    // stream whose bytes replace the file only once it returned normally. When anything
    // fails (writeContents throwing included) the old file stays as it was and the error
    // passes on. False when this device doesn't hold the file's place.
    virtual bool saveFile(const Path& path,
                          const std::function<void(OutputStream&)>& writeContents) = 0;

    InputStream* openInputStream(const Path& path, uint64_t maxBytes) {
        return createInputStream(path, true, maxBytes);
    }
    OutputStream* openOutputStream(const Path& path) { return createOutputStream(path, true); }

protected:
    StorageDevice() = default;
    StorageDevice(const StorageDevice&) = delete;
    StorageDevice& operator=(const StorageDevice&) = delete;
};

} // namespace Quor::Filesystem
