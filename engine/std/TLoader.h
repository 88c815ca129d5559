// Loads objects from files through a storage device, picking the importer by the file's
// lower-case extension. Every failure (no importer, no file, an importer that throws) gives
// no object; one of a file that exists is logged with its reason.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/io/IOException.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/std/ErrorText.h"
#include "engine/std/StringUtils.h"
#include "engine/std/TImporter.h"

#include <exception>
#include <map>
#include <memory>
#include <string>

namespace Quor::Std {

template <typename T, typename P>
class TLoader {
public:
    using Importer = TImporter<T, P>;

    // The storage device is not owned.
    explicit TLoader(Filesystem::StorageDevice* storage) : storage_(storage) {}
    TLoader(const TLoader&) = delete;
    TLoader& operator=(const TLoader&) = delete;

    virtual ~TLoader() {
        for (auto& entry : importers_)
            delete entry.second;
    }

    // Takes over the importer, in place of (and deleting) one filed under its extension.
    virtual void registerImporter(Importer* importer) {
        Importer*& slot = importers_[importer->getExtension()];
        delete slot;
        slot = importer;
    }

    // A new object holding one reference for the caller, or null. A name whose file name
    // has no extension is tried with each importer's extension in turn ("bmp" before "pgm"
    // before "tga"): the first attempt that doesn't throw gives the result.
    virtual T* load(const Filesystem::Path& name, const P& parameters) {
        std::string extension;
        if (extensionOf(name.getText(), extension)) {
            Importer* importer = getImporter(extension);
            if (!importer)
                return nullptr;
            try {
                return importFile(*importer, name, parameters);
            } catch (...) {
                reportFailure(name, std::current_exception());
                return nullptr;
            }
        }
        for (auto& entry : importers_) {
            const Filesystem::Path path(name.getText() + "." + entry.first);
            try {
                return importFile(*entry.second, path, parameters);
            } catch (...) {
                reportFailure(path, std::current_exception());
            }
        }
        return nullptr;
    }

    // The importer filed under exactly that extension, or null.
    virtual Importer* getImporter(const std::string& extension) const {
        auto found = importers_.find(extension);
        return found == importers_.end() ? nullptr : found->second;
    }

    // The importer for the name's extension (lower-cased); a name without one is taken
    // whole.
    virtual Importer* findImporter(const Filesystem::Path& name) const {
        std::string extension;
        if (!extensionOf(name.getText(), extension)) {
            extension = name.getText();
            toLower(extension);
        }
        return getImporter(extension);
    }

    virtual Filesystem::StorageDevice* getStorage() const { return storage_; }

private:
    // The lower-cased text after the last '.' of the file name part; false when that part
    // has no '.', so that a '.' in a folder name is never taken for an extension.
    static bool extensionOf(const std::string& name, std::string& extension) {
        const std::string fileName = Filesystem::getFileName(name);
        const size_t dot = fileName.rfind('.');
        if (dot == std::string::npos)
            return false;
        extension = fileName.substr(dot + 1);
        toLower(extension);
        return true;
    }

    // A file that is there but can't be loaded says why at level 2; a missing one is the
    // caller's to report, since a name without an extension is tried under each one.
    static void reportFailure(const Filesystem::Path& path, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const FileException& e) {
            if (e.isMissing())
                return;
        } catch (...) {
        }
        theLogger.print(2, "Couldn't load ")
            .print(2, path.getText())
            .print(2, ": ")
            .print(2, describeError(error))
            .println(2);
    }

    T* importFile(Importer& importer, const Filesystem::Path& path, const P& parameters) {
        std::unique_ptr<InputStream> stream(
            storage_->openInputStream(path, importer.getMaxFileSize()));
        if (!stream)
            throw IOException();
        return importer.import(*stream, path, parameters);
    }

    Filesystem::StorageDevice* storage_;
    std::map<std::string, Importer*> importers_;
};

} // namespace Quor::Std
