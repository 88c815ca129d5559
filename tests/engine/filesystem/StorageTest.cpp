/*
 * Exercises file access at three levels: a device over the real disk, a container that holds
 * several devices, and the engine subsystem that acts as such a container. Tests that touch the
 * disk first make a TempDir and then use relative paths, so the directory object has to come
 * before any file or device call. Where the question is which device answers, in-memory devices
 * take the place of the disk, and the text read from a stream names the device that made it. The
 * container deletes the devices it is given, while each stream handed out belongs to the caller,
 * who keeps it in a unique_ptr.
 */
#include "engine/filesystem/DefaultMultiStorageDevice.h"
#include "engine/filesystem/FileInputStream.h"
#include "engine/filesystem/FileOutputStream.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/io/InputStream.h"
#include "engine/io/OutputStream.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/StringInputStream.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sys/stat.h>

using namespace Quor::Filesystem;
using QuorTest::readFile;
using QuorTest::StringInputStream;
using QuorTest::TempDir;
using QuorTest::writeFile;

namespace {

// A bound that no test file comes near.
constexpr uint64_t ANY_SIZE = UINT64_MAX;

std::string readAll(InputStream& in) {
    std::string out;
    char buffer[64];
    for (;;) {
        // readBlock reports the end of the stream as END_OF_STREAM cast to size_t, not as 0. The
        // loop relies on countBytesRead to bring that down to 0, since the raw value is no length
        // that append could use.
        const size_t n = countBytesRead(in.readBlock(buffer, sizeof buffer), sizeof buffer);
        if (n == 0)
            return out;
        out.append(buffer, n);
    }
}

// The texts come out in the set's own order, which ignores case: "Levels/a.xml.bak" precedes
// "Levels/B.XML", although 'B' is the smaller byte. Expected lists must be written in that order.
std::vector<std::string> texts(const std::set<Path>& paths) {
    std::vector<std::string> out;
    for (const Path& p : paths)
        out.push_back(p.getText());
    return out;
}

// A device that holds a few named files in memory, or that fails every call when broken.
class FakeDevice : public StorageDevice {
public:
    // The flag behind deleted is written by the destructor, so it must outlive the device; null
    // means that nobody is watching.
    FakeDevice(std::string name, std::set<Path> files, bool broken = false, bool* deleted = nullptr)
        : name_(std::move(name)), files_(std::move(files)), broken_(broken), deleted_(deleted) {}
    ~FakeDevice() override {
        if (deleted_)
            *deleted_ = true;
    }
    // Being broken plays no part here or in list: such a device still reports and lists its files,
    // and only opening a stream throws.
    void getFileInfo(const Path& path, FileInfo& result) override {
        if (files_.count(path))
            result.set(this, path.getText());
        else
            result.clear();
    }
    // Ignores the folder and the options and adds to what result already holds, so a file of this
    // device shows up in a merged listing whatever pattern was asked for.
    bool list(const Path&, std::set<Path>& result, const ListOptions&) override {
        result.insert(files_.begin(), files_.end());
        return true;
    }
    InputStream* createInputStream(const Path& path, bool, uint64_t) override {
        // Throws a plain string rather than an IOException. A caller that expects an IOException
        // from the container therefore also checks that this string doesn't get through.
        if (broken_ || !files_.count(path))
            throw "can't open";
        // The content is the device's own name, so reading the stream tells which device served
        // the request.
        return new StringInputStream(name_);
    }
    OutputStream* createOutputStream(const Path&, bool) override {
        if (broken_)
            throw IOException();
        // A null stream without an exception is the quiet way to decline; the container has to
        // turn it into a failure.
        return nullptr;
    }
    bool saveFile(const Path&, const std::function<void(OutputStream&)>&) override { return false; }

private:
    std::string name_;
    std::set<Path> files_;
    bool broken_;
    bool* deleted_;
};

} // namespace

TEST(NativeStorage, DescribesPaths) {
    TempDir tmp;
    writeFile("Levels/a.xml", "x");
    writeFile("locked.txt", "x");
    // Mode 0444 lets everyone read and nobody write, which is what the writable column checks for
    // this file.
    ASSERT_EQ(::chmod("locked.txt", 0444), 0);
    NativeStorage_Win device;

    struct Case {
        const char* path;
        bool exists, isFile, writable;
    };
    const Case cases[] = {
        {"", true, false, true}, // the current directory, under the empty text
        {"Levels", true, false, true},     {"levels/A.XML", true, true, true},
        {"locked.txt", true, true, false}, {"missing.txt", false, true, false},
    };
    for (const Case& c : cases) {
        FileInfo info;
        // Filled beforehand so that a device which leaves the result untouched for a missing path
        // would be caught with "stale" still in it.
        info.set(&device, "stale");
        device.getFileInfo(Path(c.path), info);
        EXPECT_EQ(info.exists(), c.exists) << c.path;
        if (!c.exists) {
            EXPECT_EQ(info.path, "") << c.path;
            // The remaining columns of a missing row are never compared, so the isFile value given
            // for "missing.txt" has no effect.
            continue;
        }
        EXPECT_EQ(info.device, &device);
        // The path comes back as it was asked for, not as the disk spells it: "levels/A.XML" finds
        // Levels/a.xml and stays "levels/A.XML".
        EXPECT_EQ(info.path, c.path);
        EXPECT_EQ(info.isFile, c.isFile) << c.path;
        EXPECT_TRUE(info.readable) << c.path;
        EXPECT_EQ(info.writable, c.writable) << c.path;
    }
}

TEST(NativeStorage, ListsWithOptions) {
    TempDir tmp;
    for (const char* f :
         {"Levels/a.xml", "Levels/B.XML", "Levels/c.txt", "Levels/a.xml.bak", "Levels/sub/d.xml"})
        writeFile(f, "");
    // Needs its own call, because the other folders only come into being through the files written
    // into them.
    std::filesystem::create_directory("Empty");
    NativeStorage_Win device;

    struct Case {
        const char* name;
        const char* folder;
        // After the pattern come one number for files and one for folders: 0 leaves them out, 1
        // takes those that match the pattern and 2 takes them all. So ("*.png", 2, 0) lists all
        // four files of Levels though none is a PNG.
        ListOptions options;
        bool result;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"levels",
         "Levels",
         ListOptions("*.xml", 1, 0, false, false),
         true,
         {"Levels/a.xml", "Levels/B.XML"}},
        {"wrong case",
         "levels",
         ListOptions("*.xml", 1, 0, false, false),
         true,
         {"levels/a.xml", "levels/B.XML"}},
        {"defaults",
         "Levels",
         ListOptions(),
         true,
         {"Levels/a.xml", "Levels/a.xml.bak", "Levels/B.XML", "Levels/c.txt", "Levels/sub"}},
        {"dot entries",
         "Levels",
         ListOptions("", 0, 2, true, true),
         true,
         {"Levels/.", "Levels/..", "Levels/sub"}},
        {"folders by pattern",
         "Levels",
         ListOptions("s*", 0, 1, false, false),
         true,
         {"Levels/sub"}},
        {"files always",
         "Levels",
         ListOptions("*.png", 2, 0, false, false),
         true,
         {"Levels/a.xml", "Levels/a.xml.bak", "Levels/B.XML", "Levels/c.txt"}},
        {"empty folder", "Empty", ListOptions(), true, {}},
        {"missing folder", "Missing", ListOptions(), false, {}},
        {"a file", "Levels/c.txt", ListOptions(), false, {}},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, since a listing may add to what is there. The paths start
        // with the folder as it was asked for but keep the disk's file names: "levels" gives
        // "levels/B.XML".
        std::set<Path> result;
        EXPECT_EQ(device.list(Path(c.folder), result, c.options), c.result) << c.name;
        EXPECT_EQ(texts(result), c.paths) << c.name;
    }

    std::set<Path> all;
    EXPECT_TRUE(device.listAll(Path(""), all));
    // Entries of the current directory carry no prefix, and nothing inside Levels appears, so the
    // listing doesn't go down into subfolders.
    EXPECT_EQ(texts(all), (std::vector<std::string>{"Empty", "Levels"}));
}

TEST(NativeStorage, OpensFilesWithoutRegardToCase) {
    TempDir tmp;
    writeFile("Levels/QZRed.3ds", std::string("\x01\x02\x03\x04", 4));
    NativeStorage_Win device;

    std::unique_ptr<InputStream> in(device.openInputStream(Path("levels/qzred.3DS"), ANY_SIZE));
    // openInputStream reads the low byte first: bytes 01 02 give 0x01 + 0x02 * 256 = 0x0201.
    EXPECT_EQ(in->readUInt16(), 0x0201);
    EXPECT_EQ(in->read(), 3);
    EXPECT_EQ(in->read(), 4);
    EXPECT_EQ(in->read(), END_OF_STREAM);

    std::unique_ptr<InputStream> big(
        device.createInputStream(Path("Levels/QZRed.3ds"), false, ANY_SIZE));
    // With false as the second argument the high byte comes first, so the same two bytes give
    // 0x0102.
    EXPECT_EQ(big->readUInt16(), 0x0102);
}

TEST(FileStreams, EndOfFileAndClosedHandles) {
    TempDir tmp;
    writeFile("a.bin", "ab");
    FileInputStream_Win in(Path("A.BIN"), ANY_SIZE);
    EXPECT_EQ(in.getPath().getText(), "A.BIN");
    char buffer[4];
    // Asking for no bytes gives 0, which is distinct from the end of the file; the end is reported
    // as END_OF_STREAM two calls further on.
    EXPECT_EQ(in.readBlock(buffer, 0), 0u);
    EXPECT_EQ(in.readBlock(buffer, sizeof buffer), 2u);
    EXPECT_EQ(in.readBlock(buffer, sizeof buffer), static_cast<size_t>(END_OF_STREAM));
    EXPECT_EQ(in.read(), END_OF_STREAM);
    // A null buffer is an error even at the end of the file, where no byte would have been stored
    // in it.
    EXPECT_THROW(in.readBlock(nullptr, 1), IOException);
    in.close();
    EXPECT_FALSE(in.isOpen());
    EXPECT_THROW(in.read(), IOException);
    EXPECT_THROW(in.readBlock(buffer, 1), IOException);

    FileOutputStream_Win out(Path("b.bin"));
    EXPECT_THROW(out.writeBlock(nullptr, 1), IOException);
    // Writing no bytes is allowed and leaves the stream usable; only a null block or a closed
    // stream throws.
    out.writeBlock("", 0);
    out.close();
    EXPECT_THROW(out.writeByte(1), IOException);
    EXPECT_THROW(out.writeBlock("x", 1), IOException);
}

// The reason a file can't be read, from the native device or a multi-device over it; empty
// when it opened.
std::string refusal(StorageDevice& device, const char* path, uint64_t maxBytes, bool* missing) {
    try {
        // The stream is deleted unread, so a refusal has to come from the opening itself and not
        // from a later read.
        delete device.openInputStream(Path(path), maxBytes);
    } catch (const FileException& e) {
        *missing = e.isMissing();
        return e.what();
    }
    return "";
}

TEST(NativeStorage, ReadFailuresSayWhy) {
    TempDir tmp;
    NativeStorage_Win native;
    DefaultMultiStorageDevice multi;
    multi.addDevice(new NativeStorage_Win());
    // This empty device is added after the native one and can't open the file either, yet the
    // reason reported must be the native device's.
    multi.addDevice(new FakeDevice("B", {}));
    for (StorageDevice* device : std::initializer_list<StorageDevice*>{&native, &multi}) {
        bool missing = false;
        EXPECT_EQ(refusal(*device, "missing.txt", ANY_SIZE, &missing), "No such file or directory");
        EXPECT_TRUE(missing);
    }
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        standIn.make(standIn.what);
        for (StorageDevice* device : std::initializer_list<StorageDevice*>{&native, &multi}) {
            bool missing = true;
            EXPECT_EQ(refusal(*device, standIn.what, ANY_SIZE, &missing), standIn.reason)
                << standIn.what;
            EXPECT_EQ(missing, standIn.reason == std::string("No such file or directory"))
                << standIn.what;
        }
    }
    writeFile("Quor.ini", "0123456789");
    bool missing = true;
    // The file holds 10 bytes and the bound is inclusive: 9 refuses it at opening, 10 lets it
    // through. The container must hand the bound on to its device.
    EXPECT_EQ(refusal(multi, "Quor.ini", 9, &missing), "File too large: more than 9 bytes");
    EXPECT_FALSE(missing);
    EXPECT_EQ(refusal(multi, "Quor.ini", 10, &missing), "");
}

// A file is read up to its bound, and one that grows past it while it is read fails there.
TEST(FileStreams, AFileThatGrowsPastItsBoundFails) {
    TempDir tmp;
    writeFile("Quor.ini", "0123456789");
    // The file's 10 bytes fit the bound of 12, so opening succeeds and only the later growth can
    // break it.
    FileInputStream_Win in(Path("Quor.ini"), 12);
    char buffer[64];
    EXPECT_EQ(in.readBlock(buffer, 4), 4u);
    // The temporary stream closes at the end of this statement, so the file has 16 bytes before
    // the next read. Of these, 12 - 4 = 8 may still be delivered.
    std::ofstream("Quor.ini", std::ios::app) << "abcdef";
    EXPECT_EQ(in.readBlock(buffer, sizeof buffer), 8u); // up to the bound, not past it
    try {
        // At the bound with more bytes behind it, the read must throw; END_OF_STREAM here would
        // pass off a cut file as a whole one.
        in.read();
        ADD_FAILURE() << "read on past the bound";
    } catch (const FileException& e) {
        EXPECT_STREQ(e.what(), "File too large: more than 12 bytes");
    }
}

TEST(NativeStorage, WritesCreateOrTruncate) {
    TempDir tmp;
    writeFile("out.bin", "a much longer old content");
    NativeStorage_Win device;
    {
        // The inner block destroys the stream before the file is read back. The 25 old bytes must
        // be gone, leaving 01 02 and "xy", and the differently cased name must reach the existing
        // file.
        std::unique_ptr<OutputStream> out(device.createOutputStream(Path("OUT.BIN"), false));
        out->writeUInt16(0x0102);
        out->writeBlock("xy", 2);
    }
    EXPECT_EQ(readFile("out.bin"), std::string("\x01\x02xy", 4));
    {
        std::unique_ptr<OutputStream> out(device.openOutputStream(Path("new.bin")));
        // openOutputStream writes the low byte first, the counterpart of openInputStream, so
        // 0x0102 lands as 02 01.
        out->writeUInt16(0x0102);
    }
    EXPECT_EQ(readFile("new.bin"), std::string("\x02\x01", 2));
}

TEST(NativeStorage, RefusesReadOnlyFilesAndMissingFolders) {
    TempDir tmp;
    writeFile("locked.txt", "keep");
    ASSERT_EQ(::chmod("locked.txt", 0444), 0);
    NativeStorage_Win device;
    EXPECT_THROW(device.openOutputStream(Path("locked.txt")), IOException);
    EXPECT_THROW(device.openOutputStream(Path("nofolder/x.txt")), IOException);
    // On POSIX, renaming over a file needs rights to its folder only, so a save that worked by
    // renaming would have to look at the file's own mode to refuse here.
    EXPECT_THROW(device.saveFile(Path("locked.txt"), [](OutputStream& o) { o.writeBlock("x", 1); }),
                 IOException);
    EXPECT_EQ(readFile("locked.txt"), "keep");
}

TEST(NativeStorage, SavesWholeFilesOrNothing) {
    TempDir tmp;
    writeFile("Quor.ini", "old");
    NativeStorage_Win device;

    // The callback fails after writing four bytes. Its exception must reach the caller, and the
    // old content must survive although a write had begun.
    EXPECT_THROW(device.saveFile(Path("quor.ini"),
                                 [](OutputStream& o) {
                                     o.writeBlock("half", 4);
                                     throw IOException();
                                 }),
                 IOException);
    EXPECT_EQ(readFile("Quor.ini"), "old");

    EXPECT_TRUE(device.saveFile(Path("quor.ini"), [](OutputStream& o) { o.writeBlock("new", 3); }));
    // Saving under "quor.ini" replaced the content of the existing "Quor.ini", so the spelling on
    // disk is kept.
    EXPECT_EQ(readFile("Quor.ini"), "new");
    EXPECT_TRUE(device.saveFile(Path("fresh.ini"), [](OutputStream& o) { o.writeBlock("f", 1); }));
    EXPECT_EQ(readFile("fresh.ini"), "f");

    std::set<Path> left;
    device.listAll(Path(""), left);
    EXPECT_EQ(texts(left), (std::vector<std::string>{"fresh.ini", "Quor.ini"})); // no temporaries
}

TEST(MultiStorage, OpensFromTheLastDeviceThatHasTheFile) {
    DefaultMultiStorageDevice multi;
    EXPECT_THROW(multi.openInputStream(Path("a"), ANY_SIZE), IOException); // no device at all
    EXPECT_EQ(multi.addDevice(new FakeDevice("A", {Path("onlyA"), Path("both")})), 0);
    EXPECT_EQ(multi.addDevice(new FakeDevice("B", {Path("both")})), 1);

    struct Case {
        const char* path;
        const char* device;
    };
    // The last letter of each row also gives the slot: 'B' - 'A' = 1 is the index that addDevice
    // returned for B. The file named "both" is in both devices, and the later one wins.
    for (const Case& c : {Case{"onlyA", "A"}, Case{"ONLYA", "A"}, Case{"both", "B"}}) {
        std::unique_ptr<InputStream> in(multi.openInputStream(Path(c.path), ANY_SIZE));
        EXPECT_EQ(readAll(*in), c.device) << c.path;
        FileInfo info;
        multi.getFileInfo(Path(c.path), info);
        // The info names the device that holds the file, not the container that was asked.
        EXPECT_EQ(info.device, multi.getDevice(c.device[0] - 'A')) << c.path;
    }
    EXPECT_THROW(multi.openInputStream(Path("neither"), ANY_SIZE), IOException);
    FileInfo info;
    multi.getFileInfo(Path("neither"), info);
    EXPECT_FALSE(info.exists());
}

TEST(MultiStorage, DeletedSlotsStayEmpty) {
    // Declared outside the block because the devices write to these flags while the container is
    // being destroyed.
    bool deletedA = false, deletedB = false;
    {
        DefaultMultiStorageDevice multi;
        multi.addDevice(new FakeDevice("A", {Path("f")}, false, &deletedA));
        multi.addDevice(new FakeDevice("B", {Path("f")}, false, &deletedB));
        multi.deleteDevice(1);
        EXPECT_TRUE(deletedB);
        // Deleting empties the slot but doesn't close the gap: the count stays 2 and the next
        // device gets index 2, so indexes handed out earlier keep their meaning.
        EXPECT_EQ(multi.getDeviceCount(), 2);
        EXPECT_EQ(multi.getDevice(1), nullptr);
        std::unique_ptr<InputStream> in(multi.openInputStream(Path("f"), ANY_SIZE));
        EXPECT_EQ(readAll(*in), "A");
        EXPECT_EQ(multi.addDevice(new FakeDevice("C", {})), 2);
        EXPECT_FALSE(deletedA);
    }
    EXPECT_TRUE(deletedA);
}

TEST(MultiStorage, OutputAndSaving) {
    DefaultMultiStorageDevice multi;
    multi.addDevice(new FakeDevice("A", {}));
    // No device gives a stream: a failure, never a null stream.
    EXPECT_THROW(multi.openOutputStream(Path("x")), IOException);
    // A device that answers false to saveFile has saved nothing, and with no other device left the
    // container must throw.
    EXPECT_THROW(multi.saveFile(Path("x"), [](OutputStream&) {}), IOException);
    multi.addDevice(new FakeDevice("B", {}, true));
    EXPECT_THROW(multi.openOutputStream(Path("x")), IOException); // the broken device's own error
}

TEST(MultiStorage, OverTheNativeDevice) {
    TempDir tmp;
    writeFile("Levels/a.xml", "level");
    DefaultMultiStorageDevice multi;
    multi.addDevice(new NativeStorage_Win());
    // Doesn't hold levels/A.xml and would throw on any opening, but it still adds Levels/b.xml to
    // listings.
    multi.addDevice(new FakeDevice("B", {Path("Levels/b.xml")}, true));

    std::unique_ptr<InputStream> in(multi.openInputStream(Path("levels/A.xml"), ANY_SIZE));
    EXPECT_EQ(readAll(*in), "level"); // the broken device was passed over

    std::set<Path> result;
    EXPECT_TRUE(multi.list(Path("Levels"), result, ListOptions("*.xml", 1, 0, false, false)));
    EXPECT_EQ(texts(result), (std::vector<std::string>{"Levels/a.xml", "Levels/b.xml"}));
    result.clear();
    // The in-memory device would return true and add its file for any folder, so false with an
    // empty result shows that the container doesn't take its word for a folder nobody has.
    EXPECT_FALSE(multi.list(Path("Missing"), result, ListOptions()));
    EXPECT_FALSE(multi.list(Path("Levels/a.xml"), result, ListOptions()));
    EXPECT_TRUE(result.empty());

    // The in-memory device declines with false, so the save has to reach the native device for
    // true to come back.
    EXPECT_TRUE(multi.saveFile(Path("Quor.ini"), [](OutputStream& o) { o.writeBlock("k", 1); }));
    EXPECT_EQ(readFile("Quor.ini"), "k");
}

TEST(StorageSubsystem, IsTheEnginesMultiStorageDevice) {
    bool deleted = false;
    {
        StorageSubsystem storage;
        EXPECT_EQ(storage.getName(), "Storage Subsystem");
        // Opening through the base type shows that the subsystem can stand wherever a plain device
        // is expected.
        StorageDevice& device = storage;
        storage.addDevice(new FakeDevice("N", {Path("f")}, false, &deleted));
        // The per-frame calls must leave the devices in place, as the read after them shows.
        storage.update();
        storage.render();
        storage.postRender();
        std::unique_ptr<InputStream> in(device.openInputStream(Path("f"), ANY_SIZE));
        EXPECT_EQ(readAll(*in), "N");
    }
    EXPECT_TRUE(deleted);
}
