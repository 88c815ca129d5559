#include "engine/platform/host/Files.h"

#include "engine/platform/host/Signals.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <vector>

namespace Quor::Platform::Host {

namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of a folder that spells name without regard to case; empty when none does.
std::string findIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::string();
    std::string best;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (!equalIgnoringCase(entry, name) || (!best.empty() && entry >= best))
            continue;
        // A dangling link names nothing that could be opened.
        if (exists(folder.empty() ? entry : folder + entry))
            best = entry;
    }
    ::closedir(dir);
    return best;
}

// One alternative of a pattern against a name; the usual greedy '*' with backtracking to
// the last star, so the cost stays linear per star.
bool matchOne(const char* n, const char* p, const char* pEnd) {
    const char* star = nullptr;
    const char* mark = nullptr;
    while (*n) {
        if (p < pEnd && *p == '*') {
            star = p++;
            mark = n;
        } else if (p < pEnd && (*p == '?' || foldCase(*p) == foldCase(*n))) {
            ++p;
            ++n;
        } else if (star) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pEnd && *p == '*')
        ++p;
    return p == pEnd;
}

// The file's own folder part of a resolved path, with its trailing '/', or "" for the
// current directory.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// What a file that is no regular file is, for the reason its reading is refused.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of an unknown kind";
}

// True when a file of that status may be read by a reader that takes at most maxBytes;
// otherwise false with errno and the reason set.
bool readableAsFile(const struct stat& st, uint64_t maxBytes, std::string& reason) {
    int error = 0;
    if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
        reason = std::strerror(error);
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
        reason = std::string("Not a regular file: ") + kindOf(st.st_mode);
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = EFBIG;
        reason = tooLargeText(maxBytes);
    }
    errno = error;
    return error == 0;
}

// The file that a path finally names: each symbolic link of its last component followed in
// turn, a relative one from the link's own folder, so that a save replaces what the link
// points at and the link stays. The path itself when it names no link (or nothing yet).
// False (ELOOP) when the links go round.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (length <= 0 || size_t(length) >= sizeof buffer)
            return true;
        const std::string link(buffer, size_t(length));
        target = link[0] == '/' ? link : folderOf(target) + link;
    }
    errno = ELOOP;
    return false;
}

// The process id in a temporary file's name ".<name>.<pid>.<n>.tmp", or 0 when the entry
// isn't one of name's.
pid_t temporaryFileOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    const std::string suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix))
        return 0;
    const std::string middle =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size() || dot > 9 ||
        middle.find_first_not_of("0123456789.") != std::string::npos ||
        middle.find('.', dot + 1) != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

// Removes what saves of name cut short left in the folder: temporary files whose process
// is gone (killed between making and renaming them). Those of a running process, another
// copy of the program saving the same file among them, stay.
void removeLeftoverTemporaryFiles(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir)) {
        const pid_t owner = temporaryFileOwner(e->d_name, name);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            leftovers.push_back(folder + e->d_name);
    }
    ::closedir(dir);
    for (const std::string& path : leftovers)
        ::unlink(path.c_str());
}

// Opens a file for writing with the given extra flags, refusing folders and read-only files.
int openWritable(const std::string& resolved, int flags) {
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (isReadOnly(st)) {
            errno = EACCES;
            return -1;
        }
    }
    // Without waiting: a named pipe that nobody reads refuses at once (ENXIO) instead of
    // holding the open until a reader comes; one being read is written as usual.
    int fd;
    do
        fd = ::open(resolved.c_str(),
                    O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

std::string resolvePath(const std::string& given) {
    std::string path = given;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || exists(path))
        return path;

    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        i = 1;
    }
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        const std::string component = path.substr(i, j - i);
        if (!component.empty()) {
            std::string candidate = out + component;
            if (component != "." && component != ".." && !exists(candidate)) {
                const std::string found = findIgnoringCase(out, component);
                if (found.empty())
                    return out + path.substr(i);
                candidate = out + found;
            }
            out = candidate;
        }
        if (j < path.size())
            out += '/';
        i = j + 1;
    }
    return out;
}

bool getCurrentDirectory(std::string& out) {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer))
        return false;
    out = buffer;
    return true;
}

bool getFileAttributes(const std::string& path, FileAttributes& out) {
    struct stat st;
    if (::stat(resolvePath(path).c_str(), &st) != 0)
        return false;
    out.isDirectory = S_ISDIR(st.st_mode);
    out.ownerWritable = !isReadOnly(st);
    return true;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& out) {
    std::string resolved = resolvePath(folder);
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (!dir)
        return false;
    if (!resolved.empty() && resolved.back() != '/')
        resolved += '/';
    while (const dirent* e = ::readdir(dir)) {
        struct stat st;
        if (::stat((resolved + e->d_name).c_str(), &st) != 0)
            out.push_back(FolderEntry{e->d_name, false, true});
        else
            out.push_back(FolderEntry{e->d_name, S_ISDIR(st.st_mode), false});
    }
    ::closedir(dir);
    return true;
}

bool matchesPattern(const char* name, const char* pattern) {
    if (!name || !pattern)
        return false;
    const char* p = pattern;
    for (;;) {
        while (*p == ' ')
            ++p;
        const char* end = std::strchr(p, ';');
        if (!end)
            end = p + std::strlen(p);
        const bool everything = end - p == 3 && std::strncmp(p, "*.*", 3) == 0;
        if (everything || matchOne(name, p, end))
            return true;
        if (*end == '\0')
            return false;
        p = end + 1;
    }
}

FileHandle openForReading(const std::string& path, uint64_t maxBytes, std::string& reason) {
    const std::string resolved = resolvePath(path);
    // Looked at before it is opened: opening a named pipe waits for a writer, and opening a
    // device may do something of its own.
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return NO_FILE;
    }
    if (!readableAsFile(st, maxBytes, reason))
        return NO_FILE;
    int fd;
    do
        fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = std::strerror(errno);
        return NO_FILE;
    }
    // The name may have been given to something else in between: what was opened counts.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        reason = std::strerror(errno);
    else
        ok = readableAsFile(st, maxBytes, reason);
    if (ok && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return NO_FILE;
    }
    return fd;
}

std::string tooLargeText(uint64_t maxBytes) {
    return "File too large: more than " + std::to_string(maxBytes) + " bytes";
}

bool readWholeFile(const std::string& path, uint64_t maxBytes, std::string& bytes,
                   std::string& reason) {
    const FileHandle file = openForReading(path, maxBytes, reason);
    if (file == NO_FILE)
        return false;
    bytes.clear();
    char block[65536];
    bool ok = true;
    for (;;) {
        const long n = readFile(file, block, sizeof block);
        if (n < 0) {
            reason = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // A file that grew after it was opened is held to the same bound.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            reason = tooLargeText(maxBytes);
            ok = false;
            break;
        }
        bytes.append(block, static_cast<size_t>(n));
    }
    closeFile(file);
    return ok;
}

FileHandle openForWriting(const std::string& path) {
    const int fd = openWritable(resolvePath(path), O_TRUNC);
    return fd < 0 ? NO_FILE : fd;
}

FileHandle openForWritingAlone(const std::string& path, bool& inUse) {
    inUse = false;
    // Opened whole: another process's file is truncated only once this one holds it.
    const int fd = openWritable(resolvePath(path), 0);
    if (fd < 0)
        return NO_FILE;
    int error = 0;
    struct stat st;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        inUse = error == EWOULDBLOCK;
    } else if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return NO_FILE;
    }
    return fd;
}

long readFile(FileHandle file, void* buffer, size_t count) {
    for (;;) {
        const ssize_t n = ::read(file, buffer, count);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno != EINTR)
            return -1;
    }
}

bool writeFile(FileHandle file, const void* data, size_t count) {
    ignoreFileSizeSignal();
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t n = ::write(file, p, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFile(FileHandle file) { return ::fsync(file) == 0; }

bool closeFile(FileHandle file) { return ::close(file) == 0; }

bool createTemporaryFile(const std::string& target, std::string& temporaryPath) {
    static unsigned counter = 0;
    std::string resolved;
    if (!followLinks(resolvePath(target), resolved))
        return false;
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if (isReadOnly(st)) {
            errno = EACCES;
            return false;
        }
    }
    const std::string folder = folderOf(resolved);
    const std::string name = resolved.substr(folder.size());
    removeLeftoverTemporaryFiles(folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = folder + "." + name + "." + std::to_string(::getpid()) + "." +
                                      std::to_string(++counter) + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            temporaryPath = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool replaceFile(const std::string& temporaryPath, const std::string& target) {
    std::string resolved;
    if (!followLinks(resolvePath(target), resolved))
        return false;
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0) {
        if (isReadOnly(st) || S_ISDIR(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
            return false;
        }
        ::chmod(temporaryPath.c_str(), st.st_mode & 07777);
    }
    if (::rename(temporaryPath.c_str(), resolved.c_str()) != 0)
        return false;
    // Make the new name itself durable; a failure here leaves a valid file either way.
    const std::string folder = folderOf(resolved);
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool removeFile(const std::string& path) { return ::unlink(resolvePath(path).c_str()) == 0; }

namespace {

// The folder locks this process holds, each with its number of holders.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int fd;
    int holders;
};
std::vector<HeldLock> heldLocks;

} // namespace

FolderLock lockFolderOf(const std::string& file, bool& inUse) {
    inUse = false;
    std::string target;
    if (!followLinks(resolvePath(file), target))
        return NO_LOCK;
    const std::string folder = folderOf(target);
    int fd;
    do
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return NO_LOCK;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return NO_LOCK;
    }
    for (HeldLock& held : heldLocks) {
        if (held.device == st.st_dev && held.inode == st.st_ino) {
            ::close(fd);
            ++held.holders;
            return held.fd;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        inUse = error == EWOULDBLOCK;
        ::close(fd);
        errno = error;
        return NO_LOCK;
    }
    heldLocks.push_back(HeldLock{st.st_dev, st.st_ino, fd, 1});
    return fd;
}

void releaseFolderLock(FolderLock lock) {
    for (auto held = heldLocks.begin(); held != heldLocks.end(); ++held) {
        if (held->fd != lock)
            continue;
        if (--held->holders == 0) {
            ::close(held->fd); // which ends the lock
            heldLocks.erase(held);
        }
        return;
    }
}

std::string lastErrorText() { return std::strerror(errno); }

} // namespace Quor::Platform::Host
