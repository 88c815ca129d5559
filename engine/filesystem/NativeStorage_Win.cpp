/*
 * Serves files from the host file system: it describes and lists paths, opens streams and saves
 * whole files. Input passes through a bounded file stream and a buffer, output goes to the file
 * unbuffered, and either gets a byte-swapping layer on top when littleEndian is false. A save
 * fills a temporary file and replaces the target only at the end, so a failure while writing
 * leaves the old contents in place.
 */
#include "engine/filesystem/NativeStorage_Win.h"

#include "engine/filesystem/FileInputStream.h"
#include "engine/filesystem/FileOutputStream.h"
#include "engine/filesystem/SaveError.h"
#include "engine/io/BufferedInputStream.h"
#include "engine/io/ByteSwapInputStream.h"
#include "engine/io/ByteSwapOutputStream.h"
#include "engine/platform/host/Files.h"

#include <memory>

namespace Host = Quor::Platform::Host;

namespace Quor::Filesystem {

namespace {

bool takes(int mode, const std::string& name, const ListOptions& options) {
    if (mode == ListOptions::LEAVE_OUT)
        return false;
    if (mode == ListOptions::ALWAYS || options.patterns.empty())
        return true;
    for (const std::string& pattern : options.patterns)
        if (Host::matchesPattern(name.c_str(), pattern.c_str()))
            return true;
    return false;
}

} // namespace

std::string NativeStorage_Win::getNameOnDisk(const Path& path) {
    return Host::resolvePath(path.getText());
}

void NativeStorage_Win::getFileInfo(const Path& path, FileInfo& result) {
    std::string name = path.getText();
    // An empty path stands for the current directory. The name found is used only to read the
    // attributes; result records the path's own empty text. A directory name that is too long
    // counts as not existing.
    if (name.empty() && (!Host::getCurrentDirectory(name) || name.size() > MAX_DIRECTORY_LENGTH)) {
        result.clear();
        return;
    }
    Host::FileAttributes attributes;
    if (!Host::getFileAttributes(name, attributes)) {
        result.clear();
        return;
    }
    result.set(this, path.getText());
    result.isFile = !attributes.isDirectory;
    result.readable = true;
    result.writable = attributes.ownerWritable;
}

bool NativeStorage_Win::list(const Path& folder, std::set<Path>& result,
                             const ListOptions& options) {
    std::vector<Host::FolderEntry> entries;
    if (!Host::listFolder(folder.getText(), entries)) {
        // A folder that exists but can't be listed still answers true, with nothing added; false
        // means the path is no folder or doesn't exist.
        FileInfo info;
        getFileInfo(folder, info);
        return info.exists() && info.isDirectory();
    }
    for (const Host::FolderEntry& entry : entries) {
        bool taken;
        // Tested before the kind of entry, so fileMode and dirMode have no say: a broken entry
        // needs includeBroken and a matching name, or no patterns at all.
        if (entry.broken) {
            taken = options.includeBroken && takes(ListOptions::MATCH, entry.name, options);
        } else if (!entry.isDirectory) {
            taken = takes(options.fileMode, entry.name, options);
        } else if (options.dirMode == ListOptions::LEAVE_OUT) {
            taken = false;
        } else if (entry.name == "..") {
            // The flag alone is not enough: with dirMode MATCH and patterns given, the name ".."
            // must match one of them too.
            taken = options.includeDotDot && takes(options.dirMode, entry.name, options);
        } else if (entry.name == ".") {
            taken = options.includeDot && takes(options.dirMode, entry.name, options);
        } else {
            taken = takes(options.dirMode, entry.name, options);
        }
        if (taken)
            result.insert(Path(folder, entry.name));
    }
    return true;
}

InputStream* NativeStorage_Win::createInputStream(const Path& path, bool littleEndian,
                                                  uint64_t maxBytes) {
    // Each layer owns the one below it once it is made; until then the holder does.
    std::unique_ptr<InputStream> file(new FileInputStream_Win(path, maxBytes));
    std::unique_ptr<InputStream> buffered(
        new BufferedInputStream(file.get(), true, INPUT_BUFFER_SIZE));
    file.release();
    if (littleEndian)
        return buffered.release();
    InputStream* swapped = new ByteSwapInputStream(buffered.get(), true);
    buffered.release();
    return swapped;
}

OutputStream* NativeStorage_Win::createOutputStream(const Path& path, bool littleEndian) {
    std::unique_ptr<OutputStream> file(new FileOutputStream_Win(path));
    if (littleEndian)
        return file.release();
    OutputStream* swapped = new ByteSwapOutputStream(file.get(), true);
    file.release();
    return swapped;
}

bool NativeStorage_Win::saveFile(const Path& path,
                                 const std::function<void(OutputStream&)>& writeContents) {
    std::string temporary;
    if (!Host::createTemporaryFile(path.getText(), temporary))
        throw SaveError(Host::lastErrorText());
    try {
        // Declared inside the try block, so that unwinding destroys the stream before a handler
        // below removes its file.
        FileOutputStream_Win out{Path(temporary)};
        writeContents(out);
        out.flush();
        // The order matters: sync needs the open handle, and the contents should be on the medium
        // before the target's name refers to them. Closing explicitly lets a failed close throw
        // while the target is still untouched.
        out.sync();
        out.close();
        if (!Host::replaceFile(temporary, path.getText()))
            throw SaveError(Host::lastErrorText());
    } catch (const SaveError&) {
        Host::removeFile(temporary);
        throw;
    } catch (const IOException&) {
        // A stream's failure carries nothing: the system's last one is why it failed.
        const SaveError error(Host::lastErrorText());
        // Removed only after the error text was taken, since the removal is a system operation too
        // and could change the last error.
        Host::removeFile(temporary);
        throw error;
    } catch (...) {
        // Whatever else writeContents throws reaches the caller unchanged, once the temporary file
        // has been dealt with.
        Host::removeFile(temporary);
        throw;
    }
    return true;
}

} // namespace Quor::Filesystem
