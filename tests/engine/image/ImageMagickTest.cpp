// Files written by ImageMagick, decoded by our importers and by stb_image: both must give
// the same pixels. Our importers keep the file's row order, stb_image gives the top row
// first, so bottom-up files compare row for reversed row. stb_image reads no ASCII grey
// map, so it reads ImageMagick's binary copy of each; for 16-bit samples the reference is
// ImageMagick's own raw little-endian dump, since this stb_image hands back the binary
// file's big-endian samples unswapped.
#include "engine/image/ImageImporterBMP.h"
#include "engine/image/ImageImporterPGM.h"
#include "engine/image/ImageImporterTGA.h"
#include "engine/image/PixelFormat.h"
#include "tests/engine/image/ImageTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace QuorTest;
using namespace Quor::Image;

namespace {

// The string is built from a range, not from a C string, so zero bytes inside the file are kept.
void writeBytes(const std::string& path, const Bytes& bytes) {
    QuorTest::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Converting each char back to uint8_t restores bytes above 127, even where char is signed.
Bytes readBytes(const std::string& path) {
    const std::string text = QuorTest::readFile(path);
    return Bytes(text.begin(), text.end());
}

// 17 x 16 (odd, so BMP rows need padding) with 256 distinct colours, so that a palette
// image gets a full 256-entry palette.
Bytes sourcePpm() {
    Bytes b = textBytes("P6\n17 16\n255\n");
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 17; ++x) {
            // The casts below keep the low byte: at i = 7 red is 259, stored as 3. Blue, 255 - i,
            // differs for every i.
            const unsigned i = (y * 17 + x) % 256;
            b.insert(b.end(), {uint8_t(i * 37), uint8_t(i * 11 + y), uint8_t(255 - i)});
        }
    return b;
}

// 5 x 3 with an alpha channel.
Bytes sourcePam() {
    // Alpha climbs from 0 to 238 in steps of 17, so each pixel has its own and a lost or misplaced
    // alpha byte shows.
    Bytes b = textBytes("P7\nWIDTH 5\nHEIGHT 3\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n");
    for (unsigned i = 0; i < 15; ++i)
        b.insert(b.end(), {uint8_t(i * 10), uint8_t(i * 5 + 1), uint8_t(200 - i), uint8_t(i * 17)});
    return b;
}

// Empty pixels mean that decoding failed; the test checks this before it uses the sizes.
struct Reference {
    int width = 0, height = 0;
    Bytes pixels; // top row first
};

// The result has the number of channels asked for, whatever the file holds; comp only receives the
// file's own count.
Reference decodeWithStb(const Bytes& file, int channels) {
    Reference ref;
    int comp = 0;
    // stb_image allocates the pixels and its own function must free them, so the pointer carries
    // that function as its deleter. It is null on failure, and ref.pixels then stays empty.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(file.data(), int(file.size()), &ref.width, &ref.height, &comp,
                              channels),
        stbi_image_free);
    if (data)
        ref.pixels.assign(data.get(), data.get() + size_t(ref.width) * ref.height * channels);
    return ref;
}

// rows must not be zero and must divide the size evenly: 816 bytes in 16 rows make rows of 51.
Bytes reverseRows(const Bytes& pixels, size_t rows) {
    const size_t rowBytes = pixels.size() / rows;
    Bytes out;
    // The test comes before the decrement, so r runs from rows - 1 down to 0 without the unsigned
    // value wrapping inside the loop.
    for (size_t r = rows; r-- > 0;)
        out.insert(out.end(), pixels.begin() + r * rowBytes, pixels.begin() + (r + 1) * rowBytes);
    return out;
}

// One conversion and what must come of it. Each header pair is a byte offset and the value
// expected there.
struct Case {
    const char* name;
    bool alphaSource;
    std::string convertArguments;                   // between the source and the output name
    std::string output;                             // "FORMAT:name" or a plain name
    std::vector<std::pair<size_t, uint8_t>> header; // bytes that show the form ImageMagick wrote
    uint32_t format;
    bool bottomUp;
    std::string referenceOutput; // the file stb_image reads, when not the same one
    int channels;
    bool rawReference; // the reference is ImageMagick's raw 16-bit dump
};

} // namespace

TEST(ImageMagickFiles, DecodeAsStbImageDoes) {
    // The offsets follow the headers of each format. In a BMP, byte 28 is the bits per pixel, and
    // bytes 46 and 47 are the low half of the palette size: 0 and 1 make 256. In a TGA, byte 2 is
    // the image type, 16 the depth, and 0x20 in byte 17 puts the top row first.
    const Case cases[] = {
        {"BMP 24-bit",
         false,
         "-type TrueColor -compress none",
         "BMP3:t24.bmp",
         {{28, 24}, {30, 0}, {14, 40}},
         FORMAT_R8G8B8,
         true,
         "",
         3,
         false},
        {"BMP 8-bit with 256 colours",
         false,
         "-type Palette -compress none",
         "BMP3:p8.bmp",
         {{28, 8}, {30, 0}, {46, 0}, {47, 1}},
         FORMAT_R8G8B8,
         true,
         "",
         3,
         false},
        {"TGA 24-bit",
         false,
         "-compress none",
         "t24.tga",
         {{2, 2}, {16, 24}, {17, 0x00}},
         FORMAT_R8G8B8,
         true,
         "",
         3,
         false},
        {"TGA 24-bit top-left",
         false,
         "-orient TopLeft -compress none",
         "tl.tga",
         {{2, 2}, {16, 24}, {17, 0x20}},
         FORMAT_R8G8B8,
         false,
         "",
         3,
         false},
        {"TGA 32-bit",
         true,
         "-compress none",
         "a32.tga",
         {{2, 2}, {16, 32}},
         FORMAT_R8G8B8A8,
         true,
         "",
         4,
         false},
        {"TGA colour-mapped",
         false,
         "-type Palette -compress none",
         "p8.tga",
         {{1, 1}, {2, 1}, {7, 24}, {16, 8}},
         FORMAT_R8G8B8,
         true,
         "",
         3,
         false},
        {"PGM 8-bit",
         false,
         "-colorspace Gray -compress none",
         "g8.pgm",
         {{0, 'P'}, {1, '2'}},
         FORMAT_GREY8,
         false,
         "g8b.pgm",
         1,
         false},
        {"PGM 16-bit",
         false,
         "-colorspace Gray -depth 16 -compress none",
         "g16.pgm",
         {{0, 'P'}, {1, '2'}},
         FORMAT_GREY16,
         false,
         "",
         1,
         true},
    };
    // Asked once up front, so a missing tool gives one clear message instead of a failed
    // conversion.
    ASSERT_EQ(std::system("convert -version >/dev/null 2>&1"), 0)
        << "ImageMagick's convert is needed";
    QuorTest::TempDir folder(QuorTest::TempDir::Aside);
    writeBytes(folder.path("src.ppm"), sourcePpm());
    writeBytes(folder.path("src.pam"), sourcePam());
    ImageImporterBMP bmp;
    ImageImporterTGA tga;
    ImageImporterPGM pgm;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.path(c.alphaSource ? "src.pam" : "src.ppm");
        // Splits "BMP3:t24.bmp" into the prefix "BMP3:" and the name "t24.bmp", because the folder
        // has to go between them. A plain name has no prefix, and its extension picks the format.
        const size_t colon = c.output.find(':');
        const std::string name = colon == std::string::npos ? c.output : c.output.substr(colon + 1);
        const std::string prefix = colon == std::string::npos ? "" : c.output.substr(0, colon + 1);
        const std::string command = "convert '" + source + "' " + c.convertArguments + " '" +
                                    prefix + folder.path(name) + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Bytes file = readBytes(folder.path(name));
        for (auto [offset, value] : c.header) {
            // The offset is checked first, so a short file fails here and is not read past its
            // end.
            ASSERT_LT(offset, file.size());
            // A file in another form would still decode, but would no longer test what the case is
            // named for. The assertion ends the whole test, later cases included.
            ASSERT_EQ(file[offset], value) << "ImageMagick wrote another form; byte " << offset;
        }

        Reference ref;
        if (c.rawReference) {
            // Dumped from the converted file, not from the source, so both sides start from the
            // same grey values.
            const std::string raw = "convert '" + folder.path(name) +
                                    "' -depth 16 -endian LSB 'GRAY:" + folder.path("ref.raw") + "'";
            ASSERT_EQ(std::system(raw.c_str()), 0) << raw;
            // The dump has no header, so the size is that of the source: 17 x 16 samples of two
            // bytes, 544 in all.
            ref.width = 17;
            ref.height = 16;
            ref.pixels = readBytes(folder.path("ref.raw"));
            ASSERT_EQ(ref.pixels.size(), 17u * 16 * 2);
        } else {
            Bytes referenceFile = file;
            if (!c.referenceOutput.empty()) {
                // The copy is also made from the file under test, so the change to grey happens
                // only once.
                const std::string binary =
                    "convert '" + folder.path(name) + "' '" + folder.path(c.referenceOutput) + "'";
                ASSERT_EQ(std::system(binary.c_str()), 0) << binary;
                referenceFile = readBytes(folder.path(c.referenceOutput));
            }
            ref = decodeWithStb(referenceFile, c.channels);
            ASSERT_FALSE(ref.pixels.empty()) << stbi_failure_reason();
        }

        const std::string ext = name.substr(name.rfind('.') + 1);
        // The importers are different classes, so each is cast to the common base to give the
        // conditional one type. Any extension other than bmp and tga goes to the PGM importer.
        ImageImporter& importer = ext == "bmp"   ? static_cast<ImageImporter&>(bmp)
                                  : ext == "tga" ? static_cast<ImageImporter&>(tga)
                                                 : static_cast<ImageImporter&>(pgm);
        Outcome ours = runImporter(importer, file);
        ASSERT_FALSE(ours.failed());
        EXPECT_EQ(ours.surface->getFormat(), c.format);
        // The sizes are asserted before the pixels are compared, so that a wrong size is reported
        // as such.
        ASSERT_EQ(int(ours.surface->getWidth()), ref.width);
        ASSERT_EQ(int(ours.surface->getHeight()), ref.height);
        // Our surface keeps a bottom-up file's order, so the reference is turned over to match; a
        // top-left TGA is compared as it is.
        const Bytes expected = c.bottomUp ? reverseRows(ref.pixels, ref.height) : ref.pixels;
        // Whole buffers are compared, so padding left in would fail too: a 24-bit BMP row of 51
        // bytes takes 52 in the file.
        EXPECT_EQ(pixelsOf(*ours.surface), expected);
    }
}
