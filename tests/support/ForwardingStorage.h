// A storage device that passes every operation to a native device on the current folder; a
// test derives from it and overrides the operations it makes fail.
#pragma once
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/filesystem/StorageDevice.h"

#include <functional>
#include <set>

namespace QuorTest {

class ForwardingStorage : public Quor::Filesystem::StorageDevice {
public:
    // A file found is described as this device's, so that it is opened through it.
    void getFileInfo(const Quor::Filesystem::Path& path,
                     Quor::Filesystem::FileInfo& result) override {
        native_.getFileInfo(path, result);
        if (result.exists())
            result.device = this;
    }
    bool list(const Quor::Filesystem::Path& folder, std::set<Quor::Filesystem::Path>& result,
              const Quor::Filesystem::ListOptions& options) override {
        return native_.list(folder, result, options);
    }
    InputStream* createInputStream(const Quor::Filesystem::Path& path, bool littleEndian,
                                   uint64_t maxBytes) override {
        return native_.createInputStream(path, littleEndian, maxBytes);
    }
    OutputStream* createOutputStream(const Quor::Filesystem::Path& path,
                                     bool littleEndian) override {
        return native_.createOutputStream(path, littleEndian);
    }
    bool saveFile(const Quor::Filesystem::Path& path,
                  const std::function<void(OutputStream&)>& write) override {
        return native_.saveFile(path, write);
    }

protected:
    Quor::Filesystem::NativeStorage_Win native_;
};

} // namespace QuorTest
