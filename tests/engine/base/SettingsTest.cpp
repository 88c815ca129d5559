/*
 * Checks Settings against real files in a temporary directory: loading, typed reading, saving, and
 * what survives when a read or a save fails. Loading happens in the constructor, so a test first
 * prepares Quor.ini and any log capture, then constructs Settings and compares its values, the log
 * and the bytes on disk. File names are relative to the current directory, which is why a TempDir
 * comes first in each test. TroubledDevice makes reading fail while leaving the file itself
 * intact, and expectAFailedSave holds the steps shared by the saves that fail.
 */
#include "engine/base/Settings.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/IOException.h"
#include "engine/io/InputStream.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

using Quor::Base::Settings;
using Quor::Filesystem::NativeStorage_Win;
using Quor::Filesystem::Path;
using QuorTest::LogCapture;
using QuorTest::readFile;
using QuorTest::TempDir;
using QuorTest::writeFile;

namespace {

// The exact bytes of a fresh file: keys in sorted order, one blank on each side of the equals
// sign, and CR LF after each line, the last included.
const char DEFAULT_FILE[] = "engine.maxfps = 170\r\n"
                            "graphics.fullscreen = false\r\n"
                            "graphics.min.x = 0\r\n"
                            "graphics.min.y = 0\r\n"
                            "graphics.size.x = 800\r\n"
                            "graphics.size.y = 600\r\n";

// The native device, but whose input streams can't be opened (or break after some bytes),
// and which counts the saves asked of it.
class TroubledDevice : public NativeStorage_Win {
public:
    // An empty goodPart makes opening fail; any other text is delivered first and then the stream
    // breaks.
    explicit TroubledDevice(std::string goodPart = "") : goodPart_(std::move(goodPart)) {}
    InputStream* createInputStream(const Path& path, bool littleEndian,
                                   uint64_t maxBytes) override {
        if (goodPart_.empty())
            throw IOException();
        // The native stream is opened and dropped at once, as the caller gets the scripted bytes
        // instead. Streams are handed over as raw pointers that the receiver must delete.
        delete NativeStorage_Win::createInputStream(path, littleEndian, maxBytes); // it exists
        return new BreakingStream(goodPart_);
    }
    bool saveFile(const Path& path, const std::function<void(OutputStream&)>& write) override {
        // Counted before the attempt, so a save that fails counts as well.
        ++saves;
        return NativeStorage_Win::saveFile(path, write);
    }
    int saves = 0;

private:
    class BreakingStream : public InputStream {
    public:
        explicit BreakingStream(std::string data) : data_(std::move(data)) { markOpen(); }
        ~BreakingStream() override { closeQuietly(); }
        int read() override {
            // Running out of bytes throws rather than reporting the end, so the loader meets a
            // failure and not merely a short file.
            if (position_ >= data_.size())
                throw IOException();
            // The cast keeps a byte such as 0xEF at 239; a plain signed char would turn it
            // negative.
            return static_cast<unsigned char>(data_[position_++]);
        }
        // Gives one byte per call however many are asked for. A larger block that met the break
        // would throw away the good bytes already copied, and the loader would not see all of
        // goodPart.
        size_t readBlock(void* buffer, size_t count) override {
            if (count == 0)
                return 0;
            *static_cast<char*>(buffer) = static_cast<char>(read());
            return 1;
        }

    private:
        std::string data_;
        size_t position_ = 0;
    };
    std::string goodPart_;
};

// Builds a line that is too long although its words are short, which a single run of one character
// can't do.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

TEST(Settings, MissingFileIsWrittenWithTheDefaults) {
    TempDir tmp;
    NativeStorage_Win device;
    // The constructor writes the missing file itself; no setter or save is called before the file
    // is read back.
    Settings settings(device, "Quor.ini");
    EXPECT_EQ(readFile("Quor.ini"), DEFAULT_FILE);
    EXPECT_EQ(settings.getFileName(), "Quor.ini");
    EXPECT_EQ(settings.getInt("graphics.size.x"), 800);
    EXPECT_FALSE(settings.getBool("graphics.fullscreen"));
    EXPECT_EQ(settings.findValue("engine.loglevel"), nullptr); // read by the engine, never stored
}

TEST(Settings, ReadsTheLineFormat) {
    struct Case {
        const char* name;
        std::string file;
        const char* key;
        const char* value; // null: the key is missing
        bool warned;
    };
    // Rows whose graphics value is refused expect the default back: 4294967296 is 2^32, beyond a
    // 32-bit int, so graphics.min.y stays 0. For the length limit, "graphics.size.x = 1024 " is 23
    // bytes, so 4096 - 23 more make a line of exactly 4096, which is accepted. The line with 3000
    // times " a" has 22 + 6000 bytes and is dropped whole, its valid start included.
    const Case cases[] = {
        {"plain", "graphics.size.x = 1024\r\n", "graphics.size.x", "1024", false},
        {"tabs and lone CR", "graphics.size.x\t=\t1024\rgraphics.size.y = 5", "graphics.size.y",
         "5", false},
        {"no blanks", "graphics.size.x=1024\n", "graphics.size.x", "800", true},
        {"no value", "graphics.size.x =\n", "graphics.size.x", "800", true},
        {"trailing remark", "graphics.size.x = 1024 the width\n", "graphics.size.x", "1024", false},
        {"comment", "   # graphics.size.x = 5\n#graphics.size.x = 6\n", "graphics.size.x", "800",
         false},
        {"later line wins", "graphics.min.x = 1\ngraphics.min.x = 2\n", "graphics.min.x", "2",
         false},
        {"own key", "engine.loglevel = 5\n", "engine.loglevel", "5", false},
        {"blank lines", "\n\n  \r\nengine.devmode = true\n", "engine.devmode", "true", false},
        {"bad graphics value", "graphics.size.y = wide\n", "graphics.size.y", "600", true},
        {"out of range", "graphics.min.y = 4294967296\n", "graphics.min.y", "0", true},
        {"not a boolean", "graphics.fullscreen = TRUE\n", "graphics.fullscreen", "false", true},
        // An editor's UTF-8 byte-order mark is no part of the first key.
        {"byte-order mark", "\xEF\xBB\xBFgraphics.size.x = 1024\r\n", "graphics.size.x", "1024",
         false},
        {"byte-order mark and a blank", "\xEF\xBB\xBF graphics.size.x = 1024\r\n",
         "graphics.size.x", "1024", false},
        {"byte-order mark before a comment", "\xEF\xBB\xBF#graphics.size.x = 5\n",
         "graphics.size.x", "800", false},
        // A line is at most 4096 bytes: a longer one is skipped with a word, however it is made.
        {"a word too long", "note = " + std::string(5000, 'x') + "\ngraphics.size.y = 700\n",
         "graphics.size.y", "700", true},
        {"a line too long", "graphics.size.x = 1024" + repeated(" a", 3000) + "\n",
         "graphics.size.x", "800", true},
        {"a line as long as may be", "graphics.size.x = 1024 " + std::string(4096 - 23, 'a'),
         "graphics.size.x", "1024", false},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        writeFile("Quor.ini", c.file);
        NativeStorage_Win device;
        // Must be in place before Settings is constructed, because the warnings about bad lines
        // come during loading.
        LogCapture log;
        Settings settings(device, "Quor.ini");
        const std::string* value = settings.findValue(c.key);
        if (c.value) {
            // An ASSERT, since the next line dereferences the pointer; a failure here leaves the
            // test and skips the remaining rows.
            ASSERT_NE(value, nullptr) << c.name;
            EXPECT_EQ(*value, c.value) << c.name;
        } else {
            EXPECT_EQ(value, nullptr) << c.name;
        }
        // Checked both ways: a row that expects no warning fails on any captured text.
        EXPECT_EQ(!log.text.empty(), c.warned) << c.name << ": " << log.text;
        EXPECT_EQ(readFile("Quor.ini"), c.file) << c.name; // loading never rewrites
    }
}

TEST(Settings, TypedGetters) {
    TempDir tmp;
    // The prefix picks the base: 0x10 is 16, 010 is octal 8, and 0x400 is 1024. Reading stops at
    // the first character that doesn't fit, so 12px gives 12 and 08 gives 0, as 8 is no octal
    // digit. 2147483647 is the largest 32-bit int and one more is refused, not clamped.
    writeFile("Quor.ini", "hex = 0x10\noctal = 010\nneg = -0x10\nsigned = -5\nsuffix = 12px\n"
                          "big = 2147483647\nover = 2147483648\nword = abc\nzero = 08\n"
                          "yes = true\nno = false\nupper = TRUE\none = 1\n"
                          "engine.devmode = TRUE\ngraphics.size.x = 0x400\n");
    NativeStorage_Win device;
    LogCapture log;
    Settings settings(device, "Quor.ini");

    struct IntCase {
        const char* key;
        bool ok;
        int value;
    };
    const IntCase ints[] = {
        {"hex", true, 16},     {"octal", true, 8},
        {"neg", true, -16},    {"signed", true, -5},
        {"suffix", true, 12},  {"big", true, 2147483647},
        {"over", false, 0},    {"word", false, 0},
        {"zero", true, 0},     {"graphics.size.x", true, 1024},
        {"missing", false, 0}, {"yes", false, 0},
    };
    for (const IntCase& c : ints) {
        // 42 is the result of no row, so it shows whether a failed read left the caller's variable
        // alone.
        int value = 42;
        EXPECT_EQ(settings.tryGetInt(c.key, value), c.ok) << c.key;
        EXPECT_EQ(value, c.ok ? c.value : 42) << c.key;
        if (c.ok) {
            EXPECT_EQ(settings.getInt(c.key), c.value) << c.key;
        } else {
            // The throwing getter uses the same code for a missing key as for a value that can't
            // be read.
            EXPECT_EQ(QuorTest::thrownCode([&] { settings.getInt(c.key); }), Quor::Std::BAD_VALUE)
                << c.key;
        }
    }

    struct BoolCase {
        const char* key;
        bool ok;
        bool value;
    };
    const BoolCase bools[] = {
        {"yes", true, true},
        {"no", true, false},
        {"upper", false, false},
        {"one", false, false},
        {"engine.devmode", false, false},
        {"missing", false, false},
    };
    for (const BoolCase& c : bools) {
        // Starts as true so that a failed read which wrote false would be noticed. Only the exact
        // lower-case words count as booleans: TRUE and 1 are refused.
        bool value = true;
        EXPECT_EQ(settings.tryGetBool(c.key, value), c.ok) << c.key;
        EXPECT_EQ(value, c.ok ? c.value : true) << c.key;
        if (!c.ok) {
            EXPECT_EQ(QuorTest::thrownCode([&] { settings.getBool(c.key); }), Quor::Std::BAD_VALUE)
                << c.key;
        }
    }
    // A present value that can't be read is a warning; a missing key is not.
    log.text.clear();
    bool devmode = false;
    settings.tryGetBool("engine.devmode", devmode);
    EXPECT_NE(log.text.find("engine.devmode"), std::string::npos);
    // Emptied again, as the warning from the call before would otherwise hide whether the missing
    // key logs anything.
    log.text.clear();
    settings.tryGetBool("missing", devmode);
    EXPECT_EQ(log.text, "");
}

TEST(Settings, SavingSettersRewriteTheWholeFile) {
    TempDir tmp;
    writeFile("Quor.ini", "# my settings\nengine.loglevel = 4\ngraphics.size.x = 640\n");
    NativeStorage_Win device;
    Settings settings(device, "Quor.ini");
    settings.setIntAndSave("graphics.size.x", 1024);
    // The file is rebuilt from the stored values, not edited in place: the comment is gone, the
    // keys are sorted, and defaults absent from the old file are written out. engine.loglevel
    // stays although it has no default, because it was loaded.
    EXPECT_EQ(readFile("Quor.ini"), "engine.loglevel = 4\r\n"
                                    "engine.maxfps = 170\r\n"
                                    "graphics.fullscreen = false\r\n"
                                    "graphics.min.x = 0\r\n"
                                    "graphics.min.y = 0\r\n"
                                    "graphics.size.x = 1024\r\n"
                                    "graphics.size.y = 600\r\n");
    settings.setBoolAndSave("graphics.fullscreen", true);
    EXPECT_NE(readFile("Quor.ini").find("graphics.fullscreen = true\r\n"), std::string::npos);
    // Changes the value in memory alone; the -3 reaches a file with the next save, further down.
    settings.setInt("graphics.min.x", -3); // not saved
    EXPECT_NE(readFile("Quor.ini").find("graphics.min.x = 0\r\n"), std::string::npos);

    // Saving goes wherever the engine points the settings.
    std::filesystem::create_directory("elsewhere");
    NativeStorage_Win other;
    settings.setStorage(&other);
    // The relative name is resolved when saving, so the save below creates a second Quor.ini in
    // this folder. Finding -3 there shows that a save carries earlier unsaved changes along.
    std::filesystem::current_path("elsewhere");
    settings.setIntAndSave("graphics.min.y", 9);
    EXPECT_NE(readFile("Quor.ini").find("graphics.min.x = -3\r\n"), std::string::npos);
}

TEST(Settings, AFileThatCantBeReadIsNeverOverwritten) {
    TempDir tmp;
    writeFile("Quor.ini", "graphics.size.x = 1024\n");
    {
        TroubledDevice device; // exists, but won't open
        LogCapture log;
        Settings settings(device, "Quor.ini");
        // This is what sets an unreadable file apart from a missing one, for which the defaults
        // would be written at once.
        EXPECT_EQ(device.saves, 0);
        EXPECT_EQ(settings.getInt("graphics.size.x"), 800);
        EXPECT_NE(log.text.find("Couldn't read Quor.ini"), std::string::npos);
    }
    {
        TroubledDevice device("graphics.size.x = 1024\ngraphics.si"); // breaks in the second line
        LogCapture log;
        Settings settings(device, "Quor.ini");
        EXPECT_EQ(device.saves, 0);
        // The complete first line counts even though the read broke later; the cut-off
        // "graphics.si" is dropped.
        EXPECT_EQ(settings.getInt("graphics.size.x"), 1024);
        EXPECT_NE(log.text.find("Couldn't read all of Quor.ini"), std::string::npos);
    }
    // Compared after both devices are gone, so a write during destruction would show too.
    EXPECT_EQ(readFile("Quor.ini"), "graphics.size.x = 1024\n");
}

// A "Quor.ini" that is a named pipe, a link to /dev/zero or a folder: before, the first held
// the start in its open, the second was read without end. Each is refused with its reason,
// the defaults stand, and no save replaces it.
TEST(Settings, AFileThatIsNoRegularFileIsRefusedAndKept) {
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        const std::string what = standIn.what;
        if (what == "dangling link" || what == "loop of links")
            continue; // names of no file: written as a missing one is
        SCOPED_TRACE(what);
        TempDir tmp;
        standIn.make("Quor.ini");
        NativeStorage_Win device;
        LogCapture log;
        Settings settings(device, "Quor.ini");
        EXPECT_EQ(settings.getInt("graphics.size.x"), 800);
        EXPECT_TRUE(log.hasLine(std::string("Couldn't read Quor.ini: ") + standIn.reason +
                                "; using the defaults"))
            << log.text;
        // The setter still changes the value in memory; it is the write that is withheld, for as
        // long as these settings come from a refused file.
        settings.setIntAndSave("graphics.size.x", 1024);
        EXPECT_TRUE(
            log.hasLine("Not saving Quor.ini: the file that couldn't be read is kept as it is"))
            << log.text;
        // symlink_status looks at the entry itself without following a link, so a pipe, link or
        // folder that a save had replaced would show up as a regular file.
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status("Quor.ini")));
    }
}

TEST(Settings, AFileLargerThanAnyIsRefused) {
    TempDir tmp;
    // The first line alone would be valid. It takes 23 bytes with its line feed, and 1 << 20 is
    // 1048576, so the file is 23 bytes over the limit and is refused whole: the size stays 800,
    // not 1024.
    const std::string file = "graphics.size.x = 1024\n" + std::string(1 << 20, '#');
    writeFile("Quor.ini", file);
    NativeStorage_Win device;
    LogCapture log;
    Settings settings(device, "Quor.ini");
    EXPECT_EQ(settings.getInt("graphics.size.x"), 800);
    EXPECT_TRUE(log.hasLine("Couldn't read Quor.ini: File too large: more than 1048576 bytes; "
                            "using the defaults"))
        << log.text;
    EXPECT_EQ(readFile("Quor.ini"), file);
}

namespace {

// A save that fails says why and leaves the old file whole, with nothing else beside it.
// make: what makes it fail, after the file was read; none: a disk too full for the new file.
void expectAFailedSave(void (*make)(), const std::string& reason) {
    TempDir tmp;
    writeFile("Quor.ini", "graphics.size.x = 640\n");
    NativeStorage_Win device;
    LogCapture log;
    Settings settings(device, "Quor.ini");
    // Proves that the file was loaded, so the failure tested below is one of saving and not of
    // reading.
    EXPECT_EQ(settings.getInt("graphics.size.x"), 640);
    settings.setInt("graphics.size.x", 1024);
    settings.setInt("graphics.size.y", 768);
    if (make)
        make();
    {
        // Room for less than the new file: the write fails part of the way.
        std::unique_ptr<QuorTest::FileSizeLimit> full;
        // Set only now, since the limit would also have stopped the test from writing its own
        // 22-byte file. It ends with the block, before the checks that follow.
        if (!make)
            full = std::make_unique<QuorTest::FileSizeLimit>(10);
        EXPECT_FALSE(settings.save(device));
    }
    ::chmod(".", 0755);
    // The old text, not a mixture or an empty file: a failed write must not have touched the
    // original.
    EXPECT_EQ(readFile("Quor.ini"), "graphics.size.x = 640\n");
    EXPECT_TRUE(log.hasLine("Couldn't save Quor.ini: " + reason)) << log.text;
    // Quor.ini itself is the one regular file expected; a half-written temporary beside it would
    // make two.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
    EXPECT_EQ(settings.getInt("graphics.size.x"), 1024); // the program goes on with it
}

} // namespace

TEST(Settings, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    {
        SCOPED_TRACE("a read-only Quor.ini");
        // The folder stays writable here, and on POSIX replacing a name needs no write permission
        // on the old file, so a save that merely renamed over it would succeed. The lambda
        // captures nothing, which lets it convert to the plain function pointer, and a failed
        // ASSERT inside leaves just the lambda.
        expectAFailedSave([] { ASSERT_EQ(::chmod("Quor.ini", 0444), 0); }, "Permission denied");
    }
    {
        SCOPED_TRACE("a full disk");
        // The full disk is imitated by a limit of 10 bytes on file size, so the reason is the
        // system's text for that limit and not the one for a lack of space.
        expectAFailedSave(nullptr, "File too large");
    }
}

TEST(Settings, ASaveInAReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder regardless";
    // Mode 0555 leaves Quor.ini itself writable but forbids creating or renaming entries beside
    // it. The helper sets the folder back to 0755 after the save, without which the temporary
    // directory couldn't be emptied.
    expectAFailedSave([] { ASSERT_EQ(::chmod(".", 0555), 0); }, "Permission denied");
}
