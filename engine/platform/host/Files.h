// The host's file calls: the one place that touches the machine's file system.
//
// Names behave as the game's data expects them to (it was made on a system that ignores
// case): '\' separates like '/', and a name that doesn't exist as given is looked up again
// component by component without regard to (ASCII) case. Every call here resolves its path
// that way first. Failures are reported by return values with errno set; the calls never
// throw.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quor::Platform::Host {

// The path as the file system knows it: '\' turned into '/', and each component that
// doesn't exist as written replaced by the folder's entry that matches it without regard
// to case (the first such entry in byte order). From the first component that matches
// nothing, the rest is kept as given, so a file about to be created keeps its spelling.
std::string resolvePath(const std::string& path);

// The current directory; false when it can't be read.
bool getCurrentDirectory(std::string& out);

struct FileAttributes {
    bool isDirectory = false;
    // The owner's write bit: what the system's read-only attribute means here. Root could
    // write the file anyway; the engine still treats it as read-only.
    bool ownerWritable = false;
};

// Attributes of an existing file or folder (links followed); false when it doesn't exist.
bool getFileAttributes(const std::string& path, FileAttributes& out);

struct FolderEntry {
    std::string name;
    bool isDirectory = false;
    // It can't be examined: a dangling link or a loop of links.
    bool broken = false;
};

// Every entry of a folder, "." and ".." included, in no particular order; the empty text is
// the current directory. False when the folder can't be opened.
bool listFolder(const std::string& folder, std::vector<FolderEntry>& out);

// Wildcard match of a name against a pattern, ignoring ASCII case: '*' matches any run of
// characters (also none), '?' exactly one. "*.*" matches every name, and a pattern may list
// several alternatives separated by ';' (blanks before each are skipped).
bool matchesPattern(const char* name, const char* pattern);

using FileHandle = int;
constexpr FileHandle NO_FILE = -1;

// Opens an existing regular file for reading, never waiting on it. Anything else is refused
// before it is opened: a folder, a named pipe (whose opening waits for a writer), a device
// (/dev/zero never ends) or a socket; so is a file of more than maxBytes, the most that its
// reader takes. NO_FILE on failure, with errno set (ENOENT for a missing file) and reason the
// text for messages: the system's error text or the host's ("Not a regular file: a named
// pipe").
FileHandle openForReading(const std::string& path, uint64_t maxBytes, std::string& reason);
// The reason given for a file of more than maxBytes.
std::string tooLargeText(uint64_t maxBytes);
// A whole file of at most maxBytes read into bytes, opened as openForReading opens it; false
// with errno and the reason set when it can't be read whole.
bool readWholeFile(const std::string& path, uint64_t maxBytes, std::string& bytes,
                   std::string& reason);
// Creates or truncates a file for writing; NO_FILE on failure. A file whose owner write bit
// is clear is refused (EACCES), also when the process could write it regardless.
FileHandle openForWriting(const std::string& path);
// As openForWriting, but the file stays this process's alone while the handle is open:
// when another process holds it, nothing is truncated, inUse is set and NO_FILE returned.
FileHandle openForWritingAlone(const std::string& path, bool& inUse);
// Reads up to count bytes: the number read, 0 at the end of the file, -1 on failure.
long readFile(FileHandle file, void* buffer, size_t count);
// Writes all count bytes; false on failure (a short write is a failure).
bool writeFile(FileHandle file, const void* data, size_t count);
// Pushes the file's data to the storage medium.
bool syncFile(FileHandle file);
bool closeFile(FileHandle file);

// Safe replacement of a file: a fresh, empty temporary file is made in the target's folder
// (so that the rename stays within one file system) and its path returned. False when the
// target is a folder or read-only, or the temporary file can't be made. Temporary files of
// the same target that a killed process left behind are removed first. A target that is a
// symbolic link stands for the file it finally points at, here and in replaceFile: that
// file is replaced, in its own folder, and the link stays.
bool createTemporaryFile(const std::string& target, std::string& temporaryPath);
// Renames the temporary file over the target in one step, keeping the target's permission
// bits. False (and nothing renamed) when the target is read-only or the rename fails.
bool replaceFile(const std::string& temporaryPath, const std::string& target);
bool removeFile(const std::string& path);

// One process at a time keeps the files of a folder: an exclusive lock on the folder that
// holds the file (the file's links followed, as a save follows them), held until released.
// Within this process every holder shares the one lock, and the last release ends it.
// NO_LOCK with inUse set when another process holds it; NO_LOCK with inUse clear when the
// folder can't be locked at all (errno says why).
using FolderLock = int;
constexpr FolderLock NO_LOCK = -1;
FolderLock lockFolderOf(const std::string& file, bool& inUse);
void releaseFolderLock(FolderLock lock);

// The text of the last failure (errno) for messages.
std::string lastErrorText();

} // namespace Quor::Platform::Host
