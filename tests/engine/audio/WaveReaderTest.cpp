/*
 * Exercises the WAV reader on small files put together byte by byte: which layouts it opens, which
 * it refuses, and what it hands back when its data is read. A refused file shows as a thrown text,
 * which openError turns into a string that can be compared. The table in the opening test covers
 * chunk order, pad bytes and sizes that overstate the file. The tests after it cover extra format
 * bytes, reads cut off by the chunk or by the file, and a missing file.
 */
#include "engine/audio/directx/WaveReader.h"
#include "tests/engine/audio/WaveFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Audio::DirectX::WaveReader;
using namespace QuorTest;

namespace {

// Rows for refused files stop after error, so the sizes default to 0; they are compared only when
// error is null.
struct ReaderCase {
    const char* what;
    std::string file;
    const char* error; // null when the file opens
    size_t formatSize = 0;
    uint16_t extraSize = 0;
    uint32_t dataSize = 0;
};

// An empty result means the file opened. Just the const char* throw is caught, so an exception of
// another type escapes and fails the test.
std::string openError(WaveReader& reader, const std::string& path) {
    try {
        reader.open(path);
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(WaveReader, OpensGoodFilesAndRefusesBadOnes) {
    // 3 frames x 1 channel x 2 bytes = 6, the data size expected in the rows that use this body
    // unaltered.
    const std::string body = samples16(3, 1, 100);
    const std::string fmt = chunk("fmt ", pcmFormat(1, 22050, 16));
    // pcmFormat writes 16 bytes (2+2+4+4+2+2), yet good rows expect 18: the reader adds the
    // two-byte count of extra bytes, 0 here, when the chunk lacks it.
    const std::vector<ReaderCase> cases = {
        {"16-bit mono", wav16(1, 22050, body), nullptr, 18, 0, 6},
        {"8-bit stereo", wav8(2, 11025, samples8(5, 2, 200)), nullptr, 18, 0, 10},
        {"PCM with an 18-byte fmt",
         riff("WAVE", chunk("fmt ", pcmFormat(1, 8000, 16) + le16(0)) + chunk("data", body)),
         nullptr, 18, 0, 6},
        {"odd chunks and their pad bytes",
         riff("WAVE", chunk("junk", "abc") + fmt + chunk("LIST", "INFOx") + chunk("data", "xyz")),
         nullptr, 18, 0, 3},
        {"data before fmt", riff("WAVE", chunk("data", body) + fmt), nullptr, 18, 0, 6},
        {"data stated past the end of the file",
         riff("WAVE", fmt + chunkStating("data", 1000, body)), nullptr, 18, 0, 1000},
        {"RIFF stated past the end of the file",
         chunkStating("RIFF", 0x7FFFFFF0, "WAVE" + fmt + chunk("data", body)), nullptr, 18, 0, 6},
        {"not a WAVE form", riff("AVI ", fmt + chunk("data", body)), "Invalid WAV file"},
        {"not a RIFF file", chunk("LIST", "WAVE" + fmt + chunk("data", body)), "Invalid WAV file"},
        {"no fmt", riff("WAVE", chunk("data", body)), "Invalid WAV file"},
        {"fmt of size 0", riff("WAVE", chunk("fmt ", "") + chunk("data", body)),
         "Invalid WAV file"},
        {"fmt of 15 bytes",
         riff("WAVE", chunk("fmt ", pcmFormat(1, 8000, 16).substr(0, 15)) + chunk("data", body)),
         "Invalid WAV file"},
        {"fmt cut short by the end of the file", riff("WAVE", chunkStating("fmt ", 16, "abcd")),
         "Invalid WAV file"},
        {"no data", riff("WAVE", fmt + chunk("junk", "x")), "Invalid WAV file"},
        {"data only outside the RIFF chunk", riff("WAVE", fmt) + chunk("data", body),
         "Invalid WAV file"},
        {"a header cut short", std::string("RIFF\x10\0", 6), "Invalid WAV file"},
        {"an empty file", "", "Invalid WAV file"},
    };
    TempDir folder;
    for (const ReaderCase& c : cases) {
        writeFile("case.wav", c.file);
        WaveReader reader;
        const std::string error = openError(reader, "case.wav");
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.what;
            continue;
        }
        // Stops the test here, since the sizes below mean nothing for a file that didn't open.
        ASSERT_EQ(error, "") << c.what;
        EXPECT_EQ(reader.getFormatBytes().size(), c.formatSize) << c.what;
        EXPECT_EQ(reader.getExtraSize(), c.extraSize) << c.what;
        EXPECT_EQ(reader.getDataSize(), c.dataSize) << c.what;
        // Before a read, the bytes left follow the stated size: 1000 for the overstated chunk,
        // though the file holds just 6.
        EXPECT_EQ(reader.getBytesLeft(), c.dataSize) << c.what;
    }
}

TEST(WaveReader, AFormatWithExtraBytesKeepsThemAfterItsCount) {
    TempDir folder;
    // An ADPCM-like tag with two extra bytes after the count.
    const std::string fmt = pcmFormat(1, 8000, 4, 2) + le16(2) + "\x07\x09";
    // The fmt chunk is 16 + 2 + 2 = 20 bytes. One channel of 4 bits makes pcmFormat's block size 4
    // / 8 = 0, which the reader must accept as it stands.
    writeFile("x.wav", riff("WAVE", chunk("fmt ", fmt) + chunk("data", "abcd")));
    WaveReader reader;
    reader.open("x.wav");
    EXPECT_EQ(reader.getFormatBytes(), std::vector<unsigned char>(fmt.begin(), fmt.end()));
    EXPECT_EQ(reader.getExtraSize(), 2);
    EXPECT_EQ(reader.getFormat().formatTag, 2);
}

TEST(WaveReader, ReadsTheDataAndStopsAtTheEndOfTheFile) {
    TempDir folder;
    const std::string fmt = chunk("fmt ", pcmFormat(1, 8000, 8));
    // The junk chunk follows directly, so a read that ran past the data would bring back its
    // bytes.
    writeFile("whole.wav", riff("WAVE", fmt + chunk("data", "abcdef") + chunk("junk", "zz")));
    writeFile("short.wav", riff("WAVE", fmt + chunkStating("data", 10, "abcd")));

    WaveReader whole;
    whole.open("whole.wav");
    unsigned char buffer[16] = {};
    // Starts at a value no read here returns, so a count left unwritten is noticed.
    uint32_t got = 99;
    EXPECT_TRUE(whole.read(buffer, 4, &got));
    EXPECT_EQ(got, 4u);
    EXPECT_TRUE(whole.read(buffer + 4, 10, &got)); // no more than the chunk holds
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "abcdef");
    EXPECT_EQ(whole.getBytesLeft(), 0u);
    EXPECT_FALSE(whole.read(nullptr, 1, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(whole.read(buffer, 1, nullptr));

    WaveReader cut;
    cut.open("short.wav");
    EXPECT_EQ(cut.getDataAvailable(), 4u);
    // The chunk claims 10 bytes, so the request isn't trimmed as it was above; the file ends after
    // 4, and the read fails while still reporting those 4.
    EXPECT_FALSE(cut.read(buffer, 10, &got));
    EXPECT_EQ(got, 4u);
}

TEST(WaveReader, AMissingFileCantBeOpened) {
    TempDir folder;
    WaveReader reader;
    EXPECT_EQ(openError(reader, "nothing.wav"), "Couldn't open WAV file");
}

} // namespace
