/*
 * Builds small RIFF files in memory or in a temporary folder and walks them with RiffReader. The
 * helpers nest byte vectors: chunk() writes a header, data and padding, and form() wraps finished
 * chunks behind a type code. A reader sits on a byte source and keeps one position, which descend,
 * ascend, seek and read all move, so the order of calls decides where a search starts. Stated
 * sizes can be made to differ from the real ones to test the reader against damaged files. The
 * last two tests turn to FileByteSource and what it refuses to open.
 */
#include "engine/platform/host/ByteSource.h"
#include "engine/platform/host/Files.h"
#include "engine/platform/host/RiffReader.h"
#include "tests/support/StandInFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quor::Platform::Host;

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first, as RIFF stores its numbers: 1000 becomes E8 03 00 00.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters, so shorter codes must be filled with spaces, as in "fmt ".
void putCode(Bytes& b, const char* code) { b.insert(b.end(), code, code + 4); }

// A chunk with its stated size (the data's length unless told) and its pad byte.
Bytes chunk(const char* id, const Bytes& data, int64_t statedSize = -1) {
    Bytes b;
    putCode(b, id);
    // The size leaves out the header and the pad byte: three bytes of data state 3 but take up 12
    // in the file. The 64-bit parameter lets 0xFFFFFFFF be stated without being mistaken for the
    // -1 default.
    put32(b,
          statedSize < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(statedSize));
    b.insert(b.end(), data.begin(), data.end());
    // Padding follows the real length of the data, not the stated one.
    if (data.size() & 1)
        b.push_back(0);
    return b;
}

// The type code counts as data, so a form holding one 16-byte chunk states 4 + 24 = 28.
Bytes form(const char* id, const char* type, const std::vector<Bytes>& chunks,
           int64_t statedSize = -1) {
    Bytes data;
    putCode(data, type);
    for (const Bytes& c : chunks)
        data.insert(data.end(), c.begin(), c.end());
    return chunk(id, data, statedSize);
}

Bytes fmt16() { return Bytes(16, 0x11); }

} // namespace

TEST(HostRiffReader, ReadsAWaveFileTheWayTheWaveReaderWalksIt) {
    Bytes file = form("RIFF", "WAVE", {chunk("fmt ", fmt16()), chunk("data", {1, 2, 3, 4})});
    MemoryByteSource source(file.data(), file.size());
    RiffReader riff(source);

    RiffChunk wave;
    // With Find::None the chunk at the current position is taken as it is, and its id and form
    // type are filled in.
    ASSERT_TRUE(riff.descend(wave, nullptr, RiffReader::Find::None));
    EXPECT_EQ(wave.id, fourCC("RIFF"));
    EXPECT_EQ(wave.formType, fourCC("WAVE"));
    // The data begins at the form type, right after the 8-byte header, but the position is already
    // past the type at 12, where the first inner chunk starts.
    EXPECT_EQ(wave.dataOffset, 8u);
    EXPECT_EQ(riff.position(), 12u);

    RiffChunk fmt;
    fmt.id = fourCC("fmt ");
    ASSERT_TRUE(riff.descend(fmt, &wave, RiffReader::Find::Chunk));
    EXPECT_EQ(fmt.size, 16u);
    uint8_t format[16];
    EXPECT_EQ(riff.read(format, 16), 16u);
    EXPECT_EQ(format[0], 0x11);
    ASSERT_TRUE(riff.ascend(fmt));

    // Goes back to the first inner chunk at 8 + 4 = 12, so the search for the data has to step
    // over "fmt " by itself.
    ASSERT_TRUE(riff.seek(wave.dataOffset + 4));
    RiffChunk data;
    data.id = fourCC("data");
    ASSERT_TRUE(riff.descend(data, &wave, RiffReader::Find::Chunk));
    EXPECT_EQ(data.size, 4u);
    uint8_t samples[8] = {};
    EXPECT_EQ(riff.read(samples, 8), 4u) << "reads stop at the end of the file";
    EXPECT_EQ(samples[3], 4);
}

TEST(HostRiffReader, SearchesHonourPadBytesParentsAndTheFilesEnd) {
    struct Case {
        const char* name;
        Bytes file;
        bool found;    // "data" found inside the first chunk (or the file, for no parent)
        uint8_t first; // its first byte when found
        bool useParent;
    };
    // In the first case "junk" has its data at 20 to 22 and a pad byte at 23, so the next header
    // is at 24. The oversized cases also catch 32-bit sums: 20 + 0xFFFFFFF0 would wrap to 4 and 8
    // + 0xFFFFFFFF to 7, sending the search backwards or ending the parent before its first chunk.
    const Case cases[] = {
        {"odd chunk and its pad byte before the data",
         form("RIFF", "WAVE", {chunk("junk", {9, 9, 9}), chunk("data", {7, 8})}), true, 7, true},
        {"data after the end of its parent",
         [] {
             // The form states 28 bytes from offset 8, so it ends at 36, just where the appended
             // chunk begins.
             Bytes f = form("RIFF", "WAVE", {chunk("fmt ", fmt16())});
             Bytes d = chunk("data", {5});
             f.insert(f.end(), d.begin(), d.end());
             return f;
         }(),
         false, 0, true},
        {"the same data without a parent",
         [] {
             // With no parent the search is bounded by the file, so it steps over the 24 bytes of
             // "fmt " and finds the data.
             Bytes f = chunk("fmt ", fmt16());
             Bytes d = chunk("data", {5});
             f.insert(f.end(), d.begin(), d.end());
             return f;
         }(),
         true, 5, false},
        {"a chunk stating a size past the end",
         form("RIFF", "WAVE", {chunk("junk", {1, 2}, 0xFFFFFFF0u), chunk("data", {3})}), false, 0,
         true},
        {"a parent stating a size past the end",
         form("RIFF", "WAVE", {chunk("data", {6})}, 0xFFFFFFFFu), true, 6, true},
        {"no data at all", form("RIFF", "WAVE", {chunk("fmt ", fmt16())}), false, 0, true},
        {"a header cut short",
         [] {
             Bytes f = form("RIFF", "WAVE", {chunk("fmt ", fmt16())});
             f.push_back('d');
             f.push_back('a');
             return f;
         }(),
         false, 0, true},
    };
    for (const Case& c : cases) {
        MemoryByteSource source(c.file.data(), c.file.size());
        RiffReader riff(source);
        RiffChunk parent;
        if (c.useParent) {
            ASSERT_TRUE(riff.descend(parent, nullptr, RiffReader::Find::None)) << c.name;
        }
        // Taken after the parent has been entered, so a failed search must return to the parent's
        // first chunk and not to the start of the file.
        uint64_t before = riff.position();
        RiffChunk data;
        data.id = fourCC("data");
        bool found = riff.descend(data, c.useParent ? &parent : nullptr, RiffReader::Find::Chunk);
        EXPECT_EQ(found, c.found) << c.name;
        if (found) {
            uint8_t first = 0;
            EXPECT_EQ(riff.read(&first, 1), 1u) << c.name;
            EXPECT_EQ(first, c.first) << c.name;
        } else {
            EXPECT_EQ(riff.position(), before) << c.name << ": a failed search moves nothing";
        }
    }
}

TEST(HostRiffReader, FindsFormsByTypeAndTellsWhatIsLeftToRead) {
    // 8 + 4 + 10 = 22 bytes, which puts the RIFF form's header at 22 and its data at 30.
    Bytes file = form("LIST", "INFO", {chunk("ISFT", {1, 2})});
    Bytes wave = form("RIFF", "WAVE", {chunk("data", {1, 2, 3}, 1000)});
    file.insert(file.end(), wave.begin(), wave.end());
    MemoryByteSource source(file.data(), file.size());
    RiffReader riff(source);

    RiffChunk riffWave;
    riffWave.formType = fourCC("WAVE");
    ASSERT_TRUE(riff.descend(riffWave, nullptr, RiffReader::Find::Riff));
    EXPECT_EQ(riffWave.dataOffset, 22u + 8u);
    RiffChunk data;
    data.id = fourCC("data");
    // Searches from where the last descend stopped, inside the WAVE form, though no parent is
    // named to bound it.
    ASSERT_TRUE(riff.descend(data, nullptr, RiffReader::Find::Chunk));
    EXPECT_EQ(data.size, 1000u);
    EXPECT_EQ(riff.remaining(), 4u) << "a stated size is no promise: three bytes and a pad";

    // Searches run forward from the position, so finding the earlier LIST needs a return to the
    // start.
    ASSERT_TRUE(riff.seek(0));
    RiffChunk info;
    info.formType = fourCC("INFO");
    EXPECT_TRUE(riff.descend(info, nullptr, RiffReader::Find::List));
    RiffChunk missing;
    missing.formType = fourCC("AVI ");
    ASSERT_TRUE(riff.seek(0));
    EXPECT_FALSE(riff.descend(missing, nullptr, RiffReader::Find::Riff));
}

TEST(HostRiffReader, AFileIsFoundWhateverTheCaseOfItsName) {
    QuorTest::TempDir folder(QuorTest::TempDir::Aside);
    Bytes file = form("RIFF", "WAVE", {chunk("data", {42})});
    QuorTest::writeFile(folder.path("hit.wav"), std::string(file.begin(), file.end()));

    FileByteSource source;
    // The limit equals the file's size and is accepted. One byte less is refused further down.
    ASSERT_TRUE(source.open(folder.path("Hit.WAV"), file.size()));
    EXPECT_EQ(source.size(), file.size());
    RiffReader riff(source);
    RiffChunk data;
    data.id = fourCC("data");
    RiffChunk wave;
    ASSERT_TRUE(riff.descend(wave, nullptr, RiffReader::Find::None));
    ASSERT_TRUE(riff.descend(data, &wave, RiffReader::Find::Chunk));
    uint8_t byte = 0;
    EXPECT_EQ(riff.read(&byte, 1), 1u);
    EXPECT_EQ(byte, 42);
    // One source goes through three refusals, and the failure text read at the end must belong to
    // the last of them.
    FileByteSource none;
    EXPECT_FALSE(none.open(folder.path("missing.wav"), 100));
    EXPECT_FALSE(none.open(folder.root().string(), 100)) << "a folder is no file";
    EXPECT_FALSE(none.open(folder.path("hit.wav"), file.size() - 1));
    EXPECT_EQ(none.getFailure(), Quor::Platform::Host::tooLargeText(file.size() - 1));
}

// A sound that is a named pipe or a link to /dev/zero is refused at once, never waited on
// nor read without end.
TEST(HostRiffReader, OnlyARegularFileIsOpened) {
    QuorTest::TempDir folder(QuorTest::TempDir::Aside);
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        const std::string path = folder.path(std::string(standIn.what) + ".wav");
        standIn.make(path);
        FileByteSource source;
        EXPECT_FALSE(source.open(path, 1 << 20)) << standIn.what;
        EXPECT_EQ(source.getFailure(), standIn.reason) << standIn.what;
        // A refusal must leave the source closed, not holding a half-opened file.
        EXPECT_FALSE(source.isOpen()) << standIn.what;
    }
}
