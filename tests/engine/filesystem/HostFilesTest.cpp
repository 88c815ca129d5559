/*
 * Checks the host file layer against a real file system, working through names relative to a
 * temporary folder that each disk test makes first. Names go through case-blind resolution before
 * a file is opened, listed, locked or replaced, so a test often creates one spelling and asks for
 * another. Failures come back as a null-like handle or false, with errno or a reason text read
 * straight after the call. The save tests follow one order: create a temporary file, write it,
 * close it, then put it in the target's place. The lock tests add a second process, because only
 * that shows what others see.
 */
#include "engine/platform/host/Files.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Host = Quor::Platform::Host;
using QuorTest::readFile;
using QuorTest::TempDir;
using QuorTest::writeFile;

TEST(HostFiles, PatternMatching) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // A semicolon separates alternatives and a space after it is skipped, so "*.xml; *.TXT"
    // accepts b.txt through its second part. "*.*" also accepts a name without a dot, while square
    // brackets and the backslash stand for themselves.
    const Case cases[] = {
        {"a.XML", "*.xml", true},
        {"a.xml.bak", "*.xml", false},
        {".xml", "*.xml", true},
        {"level.xml", "*.XML", true},
        {"axml", "*.xml", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "a?", false},
        {"abc", "*", true},
        {"", "*", true},
        {"x.y.z", "*.z", true},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
        {"noext", "*.*", true},
        {"b.txt", "*.xml;*.txt", true},
        {"b.txt", "*.xml; *.TXT", true},
        {"b.png", "*.xml;*.txt", false},
        {"[a].xml", "[a].*", true},
        {"a\\b", "a\\b", true},
        {"\xE9.xml", "\xC9.xml", false}, // ASCII folding only
    };
    for (const Case& c : cases)
        EXPECT_EQ(Host::matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    // Many stars over a long name must not take exponential time.
    const std::string longName(5000, 'a');
    // The name holds no b, so the match has to fail, and a matcher that tried each way of sharing
    // 5000 letters among the stars would not come back.
    EXPECT_FALSE(Host::matchesPattern(longName.c_str(), "*a*a*a*a*a*a*a*a*b"));
}

// Each component is looked up in the folder found so far. From the first missing component on, the
// text stays as given, and backslashes come out as slashes.
TEST(HostFiles, ResolvesNamesWithoutRegardToCase) {
    TempDir tmp;
    writeFile("Levels/QZRed.3ds", "red");
    writeFile("Mixed/a.txt", "lower");
    writeFile("Mixed/A.txt", "upper");
    struct Case {
        const char* given;
        const char* resolved;
    };
    // Both spellings in Mixed match "A.TXT" without being equal to it. "A.txt" wins because 'A'
    // (65) sorts before 'a' (97), so the answer doesn't depend on the order in which the folder is
    // read.
    const Case cases[] = {
        {"levels/qzred.3DS", "Levels/QZRed.3ds"},
        {"Levels\\QZRed.3ds", "Levels/QZRed.3ds"},
        {"LEVELS/new file.txt", "Levels/new file.txt"}, // missing last component keeps its spelling
        {"levels/Missing/x.txt", "Levels/Missing/x.txt"},
        {"levels/", "Levels/"},
        {"./levels//qzred.3ds", "./Levels//QZRed.3ds"},
        {"Mixed/a.txt", "Mixed/a.txt"}, // the exact spelling wins
        {"mixed/A.TXT", "Mixed/A.txt"}, // else the first match in byte order
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Host::resolvePath(c.given), c.resolved) << c.given;

    // An absolute name is resolved the same way: only LEVELS and the file change, since the root's
    // own components already have their exact spelling.
    const std::string absolute = tmp.root().string() + "/LEVELS/qzred.3ds";
    EXPECT_EQ(Host::resolvePath(absolute), tmp.root().string() + "/Levels/QZRed.3ds");
}

TEST(HostFiles, ReadsAndWritesThroughResolvedNames) {
    TempDir tmp;
    writeFile("Levels/QZRed.3ds", "red");
    std::string reason;
    // The bound of 3 equals the length of "red", so a file exactly as long as its bound still
    // opens.
    Host::FileHandle in = Host::openForReading("levels/qzred.3DS", 3, reason);
    ASSERT_NE(in, Host::NO_FILE);
    char buffer[8] = {};
    EXPECT_EQ(Host::readFile(in, buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "red");
    // At the end of the file a read gives 0, which a caller can tell from a failed open or a full
    // buffer.
    EXPECT_EQ(Host::readFile(in, buffer, sizeof buffer), 0);
    EXPECT_TRUE(Host::closeFile(in));

    // Writing an existing file under another case replaces it rather than adding a twin.
    Host::FileHandle out = Host::openForWriting("LEVELS/QZRED.3DS");
    ASSERT_NE(out, Host::NO_FILE);
    EXPECT_TRUE(Host::writeFile(out, "blue", 4));
    EXPECT_TRUE(Host::closeFile(out));
    EXPECT_EQ(readFile("Levels/QZRed.3ds"), "blue");
    // This asks the file system directly, without the case-blind lookup, so a second folder made
    // under the given spelling would show up here.
    EXPECT_FALSE(std::filesystem::exists("LEVELS"));

    EXPECT_EQ(Host::openForReading("Levels", 100, reason), Host::NO_FILE); // a folder is no file
    // errno has to be checked before the next call into the layer, which may overwrite it.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(Host::openForReading("missing.txt", 100, reason), Host::NO_FILE);
    EXPECT_EQ(errno, ENOENT);
    // Opening for writing creates a missing file but not a missing folder.
    EXPECT_EQ(Host::openForWriting("nofolder/x.txt"), Host::NO_FILE);
}

// The kernel lets root write in spite of the mode bits, so the refusal has to come from the
// layer's own look at the owner's write bit. Without that, this test would fail when run as root.
TEST(HostFiles, RefusesToWriteReadOnlyFilesAlsoAsRoot) {
    TempDir tmp;
    writeFile("locked.txt", "keep");
    ASSERT_EQ(::chmod("locked.txt", 0444), 0);

    Host::FileAttributes attributes;
    ASSERT_TRUE(Host::getFileAttributes("LOCKED.TXT", attributes));
    EXPECT_FALSE(attributes.isDirectory);
    EXPECT_FALSE(attributes.ownerWritable);

    // Cleared first, so that EACCES can only come from the call below.
    errno = 0;
    EXPECT_EQ(Host::openForWriting("locked.txt"), Host::NO_FILE);
    EXPECT_EQ(errno, EACCES);
    std::string temporary;
    // The save must be refused here too: renaming over a file needs write permission on its folder
    // only, so the read-only bit alone would not stop the replacement.
    EXPECT_FALSE(Host::createTemporaryFile("locked.txt", temporary));
    EXPECT_EQ(readFile("locked.txt"), "keep");
}

TEST(HostFiles, ListsEveryEntryMarkingThoseThatCantBeExamined) {
    TempDir tmp;
    writeFile("Levels/a.xml", "");
    writeFile("Levels/sub/x", "");
    // Two links that can't be followed: this one names a file that doesn't exist, the next one
    // names itself. Both must still be listed, as broken, rather than be skipped or end the
    // listing.
    ASSERT_EQ(::symlink("nowhere", "Levels/.#lock.xml"), 0);
    ASSERT_EQ(::symlink("loop", "Levels/loop"), 0);

    std::vector<Host::FolderEntry> entries;
    ASSERT_TRUE(Host::listFolder("levels", entries));
    std::vector<std::string> names;
    // Folds the flags into the name, "/" for a folder and "!" for a broken entry, so that one
    // comparison covers everything.
    for (const auto& e : entries)
        names.push_back(e.name + (e.isDirectory ? "/" : "") + (e.broken ? "!" : ""));
    // A folder is read in no fixed order. Sorted by bytes, '#' (0x23) comes before '.' (0x2E) and
    // '/' (0x2F), which puts ".#lock.xml!" ahead of "../" and "./".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{".#lock.xml!", "../", "./", "a.xml", "loop!", "sub/"}));

    // Emptied so that the check for entries below can't pass on those of the first listing.
    entries.clear();
    EXPECT_TRUE(Host::listFolder("", entries)); // the current directory
    EXPECT_FALSE(entries.empty());
    EXPECT_FALSE(Host::listFolder("missing", entries));
    EXPECT_FALSE(Host::listFolder("Levels/a.xml", entries));
}

// Nothing but a regular file is opened for reading, and none is waited on: before, a named
// pipe held the open until a writer came (this test then never ended) and /dev/zero was
// read without end.
TEST(HostFiles, ReadsOnlyRegularFilesWithinTheirBound) {
    TempDir tmp;
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        SCOPED_TRACE(standIn.what);
        standIn.make("standIn");
        std::string reason;
        EXPECT_EQ(Host::openForReading("standIn", 1 << 20, reason), Host::NO_FILE);
        EXPECT_EQ(reason, standIn.reason);
        std::string bytes;
        EXPECT_FALSE(Host::readWholeFile("standIn", 1 << 20, bytes, reason));
        EXPECT_EQ(reason, standIn.reason);
        std::filesystem::remove_all("standIn");
        std::filesystem::remove("standIn.loop");
    }

    writeFile("Quor.ini", "0123456789");
    std::string reason;
    // The file has 10 bytes: a bound of 9 refuses it, while the bound of 10 further down reads it
    // whole.
    EXPECT_EQ(Host::openForReading("Quor.ini", 9, reason), Host::NO_FILE);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(reason, "File too large: more than 9 bytes");
    std::string bytes;
    EXPECT_FALSE(Host::readWholeFile("Quor.ini", 9, bytes, reason));
    ASSERT_TRUE(Host::readWholeFile("quor.INI", 10, bytes, reason)) << reason;
    EXPECT_EQ(bytes, "0123456789");
}

// A log that is a named pipe nobody reads: the open refuses at once instead of waiting.
TEST(HostFiles, WritingANamedPipeThatNobodyReadsIsRefusedAtOnce) {
    TempDir tmp;
    ASSERT_EQ(::mkfifo("debug.txt", 0644), 0);
    EXPECT_EQ(Host::openForWriting("debug.txt"), Host::NO_FILE);
    // ENXIO is what a non-blocking open for writing gives on a pipe without a reader; a blocking
    // open would hang here.
    EXPECT_EQ(errno, ENXIO);
    // Starts as true, so the false expected below proves that the call sets it: the pipe was
    // refused for what it is, not because someone else holds it.
    bool inUse = true;
    EXPECT_EQ(Host::openForWritingAlone("debug.txt", inUse), Host::NO_FILE);
    EXPECT_FALSE(inUse);
}

TEST(HostFiles, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
    TempDir tmp;
    // Process ids stay below the system's limit: no process has that one.
    const std::string gone = std::to_string(std::stol(readFile("/proc/sys/kernel/pid_max")));
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A leftover is named by a dot, the target's name, the process id, a number and ".tmp". It
    // goes only if all of that fits and the process no longer runs; the last three rows each break
    // the form in one place.
    const Case cases[] = {
        {".Quor.ini." + gone + ".3.tmp", true},
        {".Quor.ini." + gone + ".12.tmp", true},
        {".Quor.ini.1.4.tmp", false}, // a running process's save
        {".Quor.ini." + self + ".9.tmp", false},
        {".Settings.xml." + gone + ".1.tmp", false}, // another file's
        {".Quor.ini.x.1.tmp", false},
        {".Quor.ini." + gone + ".tmp", false},
        {"Quor.ini." + gone + ".1.tmp", false},
    };
    for (const Case& c : cases)
        writeFile(c.name, "leftover");
    writeFile("Quor.ini", "old");

    std::string temporary;
    // Creating the temporary file is the step that clears up. It must leave the target and its own
    // new file alone.
    ASSERT_TRUE(Host::createTemporaryFile("Quor.ini", temporary));
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(temporary));
    EXPECT_EQ(readFile("Quor.ini"), "old");
}

TEST(HostFiles, ReplacesFilesInOneStep) {
    TempDir tmp;
    writeFile("Quor.ini", "old");
    ASSERT_EQ(::chmod("Quor.ini", 0640), 0);

    std::string temporary;
    ASSERT_TRUE(Host::createTemporaryFile("quor.ini", temporary));
    EXPECT_EQ(temporary.find('/'), std::string::npos); // beside the target
    Host::FileHandle out = Host::openForWriting(temporary);
    ASSERT_NE(out, Host::NO_FILE);
    EXPECT_TRUE(Host::writeFile(out, "new", 3));
    // The bytes are forced to the device before the rename, so that a crash can't leave the new
    // name on a file whose contents never arrived.
    EXPECT_TRUE(Host::syncFile(out));
    EXPECT_TRUE(Host::closeFile(out));
    // Until the replacement, readers still see the old contents in full.
    EXPECT_EQ(readFile("Quor.ini"), "old");
    ASSERT_TRUE(Host::replaceFile(temporary, "quor.ini"));
    EXPECT_EQ(readFile("Quor.ini"), "new");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // The given spelling resolved to the existing Quor.ini, so no second file appeared.
    EXPECT_FALSE(std::filesystem::exists("quor.ini"));
    struct stat st;
    ASSERT_EQ(::stat("Quor.ini", &st), 0);
    // The new file takes over the permissions of the one it replaces. The mask drops the file type
    // bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    std::string second;
    ASSERT_TRUE(Host::createTemporaryFile("Quor.ini", second));
    // Locked only after the temporary file was made, which shows that the replacement checks the
    // target again for itself.
    ASSERT_EQ(::chmod("Quor.ini", 0444), 0);
    EXPECT_FALSE(Host::replaceFile(second, "Quor.ini"));
    EXPECT_EQ(readFile("Quor.ini"), "new");
    // A refused replacement leaves the temporary file behind, and the caller has to remove it.
    EXPECT_TRUE(Host::removeFile(second));
}

// The save's two steps as the storage device takes them, writing text.
bool saveAs(const std::string& target, const std::string& text, std::string* temporary = nullptr) {
    std::string made;
    if (!Host::createTemporaryFile(target, made))
        return false;
    // Handed out before writing, so a caller knows the name even when a later step fails.
    if (temporary)
        *temporary = made;
    Host::FileHandle out = Host::openForWriting(made);
    const bool written = out != Host::NO_FILE && Host::writeFile(out, text.data(), text.size()) &&
                         Host::closeFile(out);
    // The target is touched only once the text is written and the file closed; otherwise the old
    // contents stay.
    return written && Host::replaceFile(made, target);
}

TEST(HostFiles, ASaveGoesThroughSymbolicLinksToTheFileTheyNameBesideIt) {
    TempDir tmp;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // link, where it points
        std::string target;                                     // what the save must replace
    };
    const Case cases[] = {
        {"relative, to another folder",
         {{"run/Settings.xml", "../shared/Settings.xml"}},
         "shared/Settings.xml"},
        {"absolute", {{"run/Quor.ini", tmp.path("shared/Quor.ini")}}, "shared/Quor.ini"},
        {"a link to a link",
         {{"run/Settings.xml", "../middle/Settings.xml"},
          {"middle/Settings.xml", "../shared/S.xml"}},
         "shared/S.xml"},
        {"dangling: the file is made where it points",
         {{"run/new.xml", "../shared/new.xml"}},
         "shared/new.xml"},
    };
    // The folders are made afresh for each case, so the count of files at the end sees only what
    // this save left.
    for (const Case& c : cases) {
        std::filesystem::remove_all("run");
        std::filesystem::remove_all("middle");
        std::filesystem::remove_all("shared");
        std::filesystem::create_directories("run");
        std::filesystem::create_directories("middle");
        std::filesystem::create_directories("shared");
        // A relative link is read from the folder it lies in: "../shared/Settings.xml" in run
        // leads to shared/Settings.xml. The target needn't exist yet.
        for (const auto& [link, to] : c.links)
            ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0) << c.what;
        const bool existed = c.target != "shared/new.xml";
        if (existed) {
            writeFile(c.target, "old");
            ASSERT_EQ(::chmod(c.target.c_str(), 0640), 0);
        }
        // The save enters by the first link; in the case of a link to a link it has to follow
        // both.
        const std::string& name = c.links.front().first;
        std::string temporary;
        ASSERT_TRUE(saveAs(name, "new", &temporary)) << c.what << ": " << Host::lastErrorText();
        // The temporary file must lie beside the final target, because a rename works in one step
        // only within a file system, and a link may lead to another one.
        EXPECT_NE(temporary.find("shared/"), std::string::npos)
            << c.what << ": the temporary file was " << temporary;
        // Renaming onto the link's own name would turn the link into a plain file and leave the
        // shared file old.
        for (const auto& link : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(link.first)) << c.what << ": " << link.first;
        EXPECT_EQ(readFile(c.target), "new") << c.what;
        EXPECT_EQ(readFile(name), "new") << c.what;
        struct stat st;
        ASSERT_EQ(::stat(c.target.c_str(), &st), 0);
        if (existed) {
            EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
        }
        // A default-made iterator marks the end, so this counts the entries: just the target, with
        // no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"),
                                std::filesystem::directory_iterator()),
                  1)
            << c.what << ": something was left beside the file";
    }

    // Links that go round are refused, and nothing changes.
    std::filesystem::remove_all("run");
    std::filesystem::create_directories("run");
    ASSERT_EQ(::symlink("b", "run/a"), 0);
    ASSERT_EQ(::symlink("a", "run/b"), 0);
    errno = 0;
    EXPECT_FALSE(saveAs("run/a", "new"));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink("run/a"));
    // Still just the two links: the refusal came before a temporary file was made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("run"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(HostFiles, OneProcessAtATimeHoldsAFoldersLock) {
    TempDir tmp;
    std::filesystem::create_directories("run");
    std::filesystem::create_directories("shared");
    // The link dangles throughout, as the lock needs only the folder it leads to, not the file.
    ASSERT_EQ(::symlink("../shared/Settings.xml", "run/Settings.xml"), 0);

    bool inUse = true;
    const Host::FolderLock first = Host::lockFolderOf("run/Settings.xml", inUse);
    ASSERT_NE(first, Host::NO_LOCK) << Host::lastErrorText();
    EXPECT_FALSE(inUse);
    // Shared within the process: a second holder gets it too, and it lasts until both let go.
    const Host::FolderLock second = Host::lockFolderOf("shared/Settings.xml", inUse);
    EXPECT_EQ(second, first);

    // Another process sees the folder the link leads to as taken, not the link's own.
    auto otherProcessLocks = [](const char* folder) {
        // The child opens the folder anew, and flock treats each open separately, so it competes
        // with the parent's lock. Its exit also drops whatever lock it got, leaving the folder as
        // it was.
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(folder, O_RDONLY | O_DIRECTORY);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The exit code means something only after a normal exit; a child that was killed counts
        // as not having got the lock.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(otherProcessLocks("shared"));
    EXPECT_TRUE(otherProcessLocks("run"));
    Host::releaseFolderLock(second);
    // One of two holders has let go, so the folder must still be taken.
    EXPECT_FALSE(otherProcessLocks("shared"));
    Host::releaseFolderLock(first);
    EXPECT_TRUE(otherProcessLocks("shared"));

    // Held elsewhere: refused and said so.
    const int elsewhere = ::open("shared", O_RDONLY | O_DIRECTORY);
    // A separate open conflicts with later locks even inside one process, so this descriptor can
    // play the other process without a fork.
    ASSERT_EQ(::flock(elsewhere, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Host::lockFolderOf("run/Settings.xml", inUse), Host::NO_LOCK);
    EXPECT_TRUE(inUse);
    ::close(elsewhere);
    const Host::FolderLock again = Host::lockFolderOf("run/Settings.xml", inUse);
    EXPECT_NE(again, Host::NO_LOCK);
    Host::releaseFolderLock(again);

    // A folder that can't be opened also gives no lock, but inUse stays false, so a caller can
    // tell this from a folder that is taken.
    EXPECT_EQ(Host::lockFolderOf("missing/Settings.xml", inUse), Host::NO_LOCK);
    EXPECT_FALSE(inUse);
}
