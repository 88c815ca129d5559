/*
 * Runs DefaultImageLoader from a file name to a finished surface: picking the importer by
 * extension, opening the file through a storage device, decoding, and converting when the
 * parameters ask for another format. Most tests use MemoryStorage, which serves small pictures
 * built here and records which names were opened and how many streams are still alive; two use
 * NativeStorage_Win on real files. LogCapture collects what the loader says. The loader works on a
 * pointer to the storage, so each test declares the storage first and it outlives the loader.
 */
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/image/DefaultImageLoader.h"
#include "engine/image/PixelFormat.h"
#include "engine/io/IOException.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "tests/engine/image/ImageTestSupport.h"
#include "tests/engine/io/WriterFakes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace QuorTest;
using namespace Quor::Image;
using Quor::Filesystem::Path;
using Quor::Graphics::TextureLoadParameters;

namespace {

// Files in memory; records every open and whether each stream it gave was deleted.
class MemoryStorage : public Quor::Filesystem::StorageDevice {
public:
    // Looked up by exact name, case included, so a load succeeds only if the loader passes the
    // name on in the spelling it was given.
    std::map<std::string, Bytes> files;
    // Names in the order asked for, including those that turned out to be missing.
    std::vector<std::string> opened;
    // Goes up and down with the Counted streams; 0 after a load means the loader deleted each
    // stream it was given.
    int streamsAlive = 0;

    void getFileInfo(const Path&, Quor::Filesystem::FileInfo&) override {}
    bool list(const Path&, std::set<Path>&, const Quor::Filesystem::ListOptions&) override {
        return false;
    }
    // Follows the device contract the loader depends on: a missing file is a FileException, not a
    // null stream, and a stream that is returned belongs to the caller, who deletes it. The name
    // is recorded before the lookup so that failed tries count too.
    InputStream* createInputStream(const Path& path, bool, uint64_t) override {
        opened.push_back(path.getText());
        auto found = files.find(path.getText());
        if (found == files.end())
            throw FileException("No such file or directory", true);
        return new Counted(found->second, streamsAlive);
    }
    // Loading never writes, so the two writing methods just fail.
    OutputStream* createOutputStream(const Path&, bool) override { throw IOException(); }
    bool saveFile(const Path&, const std::function<void(OutputStream&)>&) override { return false; }

private:
    // Counts itself in when built and out when deleted. It refers to the storage's own counter, so
    // the storage must outlive its streams.
    struct Counted : QuorTest::MemoryInput {
        Counted(const Bytes& bytes, int& alive) : MemoryInput(bytes), alive_(alive) { ++alive_; }
        ~Counted() override { --alive_; }
        int& alive_;
    };
};

// The samples are picked for the conversion to float: over 255, the values 0, 51, 102 and 255 give
// 0, 0.2, 0.4 and 1.
Bytes grey2x2Pgm() { return textBytes("P2\n2 2\n255\n0 51\n102 255\n"); }
// Red 10, green 20, blue 30, stored blue first, plus one byte that pads the 3-byte row to 4.
Bytes rgb1x1Bmp() { return bmpHeaders(1, 1, 24) + Bytes{30, 20, 10, 0}; }
// Changes just the depth; the header's defaults already describe a 1 x 1 true-colour image.
Bytes rgba1x1Tga() {
    TgaHeader h;
    h.depth = 32;
    return tgaHeader(h) + Bytes{3, 2, 1, 4};
}

// Any number counts as a wanted format, -1 included; asking for none means leaving setFormat out.
TextureLoadParameters wanting(int32_t format) {
    TextureLoadParameters p;
    p.setFormat(format);
    return p;
}

// An importer that only counts its calls and its deletion.
class ProbeImporter : public ImageImporter {
public:
    // The flag is written from the destructor, so it must outlive the loader that owns the
    // importer.
    ProbeImporter(const std::string& ext, bool* deleted)
        : ImageImporter(ext, 1024), deleted_(deleted) {}
    ~ProbeImporter() override { *deleted_ = true; }
    SoftwareSurface* import(InputStream&, const Path&, const TextureLoadParameters&) override {
        // Throws a plain string rather than a std::exception, so a loader that caught just the
        // standard types would let it escape.
        throw "probe";
    }

private:
    bool* deleted_;
};

} // namespace

TEST(DefaultImageLoader, PicksTheImporterByLowerCaseExtension) {
    struct Case {
        const char* name;
        bool loads;
        uint32_t format;
    };
    // "pic.png" and "pic." both hold a readable BMP, which shows that the extension decides and
    // not the content. A name ending in a dot has an empty extension and matches no importer; it
    // doesn't start the search that a name without a dot does.
    const Case cases[] = {
        {"Pic.BMP", true, FORMAT_R8G8B8},
        {"pic.bmp", true, FORMAT_R8G8B8},
        {"Grey.Pgm", true, FORMAT_GREY8},
        {"Colour.tga", true, FORMAT_R8G8B8A8},
        {"pic.png", false, 0},
        {"missing.bmp", false, 0},
        {"pic.", false, 0},
    };
    MemoryStorage storage;
    storage.files = {{"Pic.BMP", rgb1x1Bmp()},   {"pic.bmp", rgb1x1Bmp()},
                     {"Grey.Pgm", grey2x2Pgm()}, {"Colour.tga", rgba1x1Tga()},
                     {"pic.png", rgb1x1Bmp()},   {"pic.", rgb1x1Bmp()}};
    DefaultImageLoader loader(&storage);
    EXPECT_EQ(loader.getStorage(), &storage);
    for (const Case& c : cases) {
        // The Ref takes over the reference that load returns, so the count checked below stays at
        // 1.
        Ref<SoftwareSurface> s(loader.load(c.name, TextureLoadParameters()));
        EXPECT_EQ(bool(s), c.loads) << c.name;
        if (s) {
            EXPECT_EQ(s->getFormat(), c.format) << c.name;
            EXPECT_EQ(s->getRefCount(), 1u) << c.name;
        }
    }
    EXPECT_EQ(storage.streamsAlive, 0);
}

// Without an extension the loader adds each importer's own in turn: bmp, pgm, tga. A missing or
// unreadable file passes on to the next, while a surface or a null returned without a throw ends
// the search.
TEST(DefaultImageLoader, ANameWithoutExtensionTriesEachImporterInOrder) {
    struct Case {
        const char* name;
        std::map<std::string, Bytes> files;
        std::vector<std::string> opened;
        bool loads;
        uint32_t format;
    };
    const Bytes unreadableBmp = cut(rgb1x1Bmp(), 20); // throws: passes on to the next
    const Bytes refusedBmp =
        bmpHeaders(1, 1, 32) + Bytes(4, 0); // null without throwing: ends the search
    // The opened list is what tells the cases apart. A cut-off Sky.bmp leads on to Sky.pgm and
    // Sky.tga, but a 32-bit one, refused with null, stops there although a good Sky.tga is
    // waiting.
    const Case cases[] = {
        {"Sky", {}, {"Sky.bmp", "Sky.pgm", "Sky.tga"}, false, 0},
        {"Sky",
         {{"Sky.bmp", rgb1x1Bmp()}, {"Sky.pgm", grey2x2Pgm()}},
         {"Sky.bmp"},
         true,
         FORMAT_R8G8B8},
        {"Sky",
         {{"Sky.pgm", grey2x2Pgm()}, {"Sky.tga", rgba1x1Tga()}},
         {"Sky.bmp", "Sky.pgm"},
         true,
         FORMAT_GREY8},
        {"Sky",
         {{"Sky.bmp", unreadableBmp}, {"Sky.tga", rgba1x1Tga()}},
         {"Sky.bmp", "Sky.pgm", "Sky.tga"},
         true,
         FORMAT_R8G8B8A8},
        {"Sky", {{"Sky.bmp", refusedBmp}, {"Sky.tga", rgba1x1Tga()}}, {"Sky.bmp"}, false, 0},
        // A '.' in a folder name is no extension.
        {"Levels.v2/Sky",
         {{"Levels.v2/Sky.tga", rgba1x1Tga()}},
         {"Levels.v2/Sky.bmp", "Levels.v2/Sky.pgm", "Levels.v2/Sky.tga"},
         true,
         FORMAT_R8G8B8A8},
    };
    for (const Case& c : cases) {
        // Storage is new for each case, so the opened list holds the names from one load.
        MemoryStorage storage;
        storage.files = c.files;
        DefaultImageLoader loader(&storage);
        Ref<SoftwareSurface> s(loader.load(c.name, TextureLoadParameters()));
        EXPECT_EQ(storage.opened, c.opened);
        ASSERT_EQ(bool(s), c.loads);
        if (s) {
            EXPECT_EQ(s->getFormat(), c.format);
        }
        EXPECT_EQ(storage.streamsAlive, 0);
    }
}

// A conversion happens only when a format is set and differs from the one the importer gave. It
// logs the warning even if no converter is then found.
TEST(DefaultImageLoader, ConvertsToTheWantedFormatWithAWarning) {
    MemoryStorage storage;
    storage.files = {{"h.pgm", grey2x2Pgm()}, {"c.bmp", rgb1x1Bmp()}, {"a.tga", rgba1x1Tga()}};
    DefaultImageLoader loader(&storage);
    const std::string warning = "Extra Image conversion on import should be avoided.";
    {
        QuorTest::LogCapture log;
        Ref<SoftwareSurface> s(loader.load("h.pgm", wanting(FORMAT_GREY32F)));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getFormat(), FORMAT_GREY32F);
        EXPECT_EQ(s->getRefCount(), 1u);
        float grey[4];
        std::memcpy(grey, s->getData(), sizeof grey);
        EXPECT_EQ(std::vector<float>(grey, grey + 4), (std::vector<float>{0.0f, 0.2f, 0.4f, 1.0f}));
        // The importer's timer line comes first; the warning ends the text, with no line end.
        const std::string text = log.text;
        // Must come before the substr: with a shorter text the unsigned subtraction would wrap to
        // a huge position and substr would throw.
        ASSERT_GE(text.size(), warning.size());
        EXPECT_EQ(text.substr(text.size() - warning.size()), warning) << text;
    }
    {
        QuorTest::LogCapture log;
        Ref<SoftwareSurface> s(loader.load("c.bmp", wanting(FORMAT_GREY32F)));
        ASSERT_TRUE(s);
        float grey;
        std::memcpy(&grey, s->getData(), sizeof grey);
        // The grey is the plain mean of the three channels: 10 + 20 + 30 = 60 out of 3 * 255 =
        // 765, about 0.078. Dividing as double and rounding once to float lets the test compare
        // exactly.
        EXPECT_EQ(grey, float(60 / 765.0));
    }
    struct Case {
        const char* name;
        TextureLoadParameters parameters;
        bool loads;
        uint32_t format;
        bool warns;
    };
    // Asking for the format the file already has costs nothing and logs nothing, the same as
    // asking for none.
    const Case cases[] = {
        {"h.pgm", TextureLoadParameters(), true, FORMAT_GREY8, false},
        {"h.pgm", wanting(FORMAT_GREY8), true, FORMAT_GREY8, false},
        // No converter for these pairs: no image rather than one in the wrong format.
        {"a.tga", wanting(FORMAT_R8G8B8), false, 0, true},
        {"h.pgm", wanting(FORMAT_R8G8B8), false, 0, true},
        {"c.bmp", wanting(-1), false, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a warning from one load isn't found again in the
        // next.
        QuorTest::LogCapture log;
        Ref<SoftwareSurface> s(loader.load(c.name, c.parameters));
        ASSERT_EQ(bool(s), c.loads) << c.name;
        if (s) {
            EXPECT_EQ(s->getFormat(), c.format);
        }
        EXPECT_EQ(log.text.find(warning) != std::string::npos, c.warns) << c.name;
    }
}

TEST(DefaultImageLoader, ReadsFilesThroughANativeDevice) {
    QuorTest::TempDir folder;
    const Bytes bmp = rgb1x1Bmp();
    // The file is asked for below without its extension, so the search by importer also runs on a
    // real device.
    QuorTest::writeFile("Levels/Splash.bmp", std::string(bmp.begin(), bmp.end()));
    Quor::Filesystem::NativeStorage_Win storage;
    DefaultImageLoader loader(&storage);
    Ref<SoftwareSurface> s(loader.load("Levels/Splash", TextureLoadParameters()));
    ASSERT_TRUE(s);
    // The file holds 30, 20, 10 and a padding byte; the surface has red first and no padding.
    EXPECT_EQ(pixelsOf(*s), (Bytes{10, 20, 30}));
    EXPECT_FALSE(loader.load("Levels/Nothing.bmp", TextureLoadParameters()));
}

// A file that is there but can't be loaded says why, naming itself; a missing one is left to
// the caller. Before, a named pipe held the load, a link to /dev/zero was read without end,
// and a refusal said nothing.
TEST(DefaultImageLoader, SaysWhyAFileThatIsThereIsNotLoaded) {
    QuorTest::TempDir folder;
    Quor::Filesystem::NativeStorage_Win storage;
    DefaultImageLoader loader(&storage);
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        const std::string path = "Levels/" + std::string(standIn.what) + ".pgm";
        std::filesystem::create_directories("Levels");
        standIn.make(path);
        QuorTest::LogCapture log;
        EXPECT_FALSE(loader.load(path, TextureLoadParameters())) << standIn.what;
        // Comparing with a std::string compares the characters and not two pointers.
        const bool missing = standIn.reason == std::string("No such file or directory");
        EXPECT_EQ(log.text,
                  missing ? "" : "Couldn't load " + path + ": " + standIn.reason + "\r\n");
    }
}

TEST(TLoader, FilesOwnsAndFindsImporters) {
    MemoryStorage storage;
    storage.files = {{"x.tga", rgba1x1Tga()}};
    // Declared outside the block because the importers write to them when the loader is destroyed
    // at its end.
    bool firstDeleted = false, secondDeleted = false;
    {
        DefaultImageLoader loader(&storage);
        EXPECT_EQ(loader.getImporter("bmp")->getExtension(), "bmp");
        // getImporter takes the key as it is, in lower case. findImporter takes a file name,
        // lowers its extension, and treats a name without a dot as the extension itself, so "PGM"
        // finds the pgm importer.
        EXPECT_EQ(loader.getImporter("BMP"), nullptr);
        EXPECT_EQ(loader.findImporter("Levels/Sky.TGA"), loader.getImporter("tga"));
        EXPECT_EQ(loader.findImporter("PGM"), loader.getImporter("pgm"));
        EXPECT_EQ(loader.findImporter("sky.png"), nullptr);

        // A second importer under "tga" replaces (and deletes) the first one filed there.
        loader.registerImporter(new ProbeImporter("TGA", &firstDeleted));
        // Given as "TGA" but filed and reported in lower case, which is why the next one lands on
        // the same key.
        EXPECT_EQ(loader.getImporter("tga")->getExtension(), "tga");
        loader.registerImporter(new ProbeImporter("tga", &secondDeleted));
        EXPECT_TRUE(firstDeleted);
        EXPECT_FALSE(secondDeleted);
        // An importer that throws gives no image, and the stream is still closed.
        EXPECT_FALSE(loader.load("x.tga", TextureLoadParameters()));
        // Opened once: with an extension in the name, a throw doesn't move on to the other
        // importers.
        EXPECT_EQ(storage.opened, (std::vector<std::string>{"x.tga"}));
        EXPECT_EQ(storage.streamsAlive, 0);
    }
    // The loader owns what is registered with it and deletes it on its own destruction.
    EXPECT_TRUE(secondDeleted);
}
