// Reads one kind of file into a new object. Importers are filed by their loader under a
// lower-case file extension.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/StringUtils.h"

#include <string>

class InputStream;

namespace Quor::Std {

template <typename T, typename P>
class TImporter {
public:
    // The extension is kept lower-cased (A to Z only).
    explicit TImporter(const std::string& extension) : extension_(extension) {
        toLower(extension_);
    }
    virtual ~TImporter() = default;
    TImporter(const TImporter&) = delete;
    TImporter& operator=(const TImporter&) = delete;

    virtual const std::string& getExtension() const { return extension_; }
    // A new object holding one reference for the caller, or null. May throw (a stream
    // failure among others); the loader turns that into no object.
    virtual T* import(InputStream& stream, const Filesystem::Path& name, const P& parameters) = 0;

private:
    std::string extension_;
};

} // namespace Quor::Std
