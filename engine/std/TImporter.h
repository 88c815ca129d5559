// Reads one kind of file into a new object. Importers are filed by their loader under a
// lower-case file extension.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/StringUtils.h"

#include <cstdint>
#include <string>

class InputStream;

namespace Quor::Std {

template <typename T, typename P>
class TImporter {
public:
    // The extension is kept lower-cased (A to Z only). maxFileSize is the most that the
    // importer takes of a file: a larger one is refused before it is read.
    TImporter(const std::string& extension, uint64_t maxFileSize)
        : extension_(extension), maxFileSize_(maxFileSize) {
        toLower(extension_);
    }
    virtual ~TImporter() = default;
    TImporter(const TImporter&) = delete;
    TImporter& operator=(const TImporter&) = delete;

    virtual const std::string& getExtension() const { return extension_; }
    uint64_t getMaxFileSize() const { return maxFileSize_; }
    // A new object holding one reference for the caller, or null. May throw (a stream
    // failure among others); the loader turns that into no object.
    virtual T* import(InputStream& stream, const Filesystem::Path& name, const P& parameters) = 0;

private:
    std::string extension_;
    uint64_t maxFileSize_;
};

} // namespace Quor::Std
