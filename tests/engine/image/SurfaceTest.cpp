/*
 * Checks the parts below the importers: the table of pixel formats, the converters between them,
 * the surface that holds pixels, and the ordering of load parameters. The registry is a shared
 * object that describes formats by number and hands out converters for pairs of them. A converter
 * works on runs of pixels, and convertRect splits a rectangle into such runs, which RunCounter
 * makes visible. A surface uses its format's pixel size to allocate its buffer when getData asks
 * for it.
 */
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/ColorConverter.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorCode.h"
#include "engine/std/Ref.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

using namespace Quor::Image;
using Quor::Std::Ref;

namespace {

// The index counts floats, not bytes: index 3 reads bytes 12 to 15. The copy avoids reading a
// float through a byte pointer. Nothing checks the range, so the vector must reach that far.
float floatAt(const std::vector<uint8_t>& bytes, size_t index) {
    float f;
    std::memcpy(&f, bytes.data() + index * 4, 4);
    return f;
}

// Counts the runs it is asked for, then converts as the real one does.
class RunCounter : public ColorConverter__GREY8_to_GREY32F {
public:
    using ColorConverter__GREY8_to_GREY32F::ColorConverter__GREY8_to_GREY32F;
    // convertRect reaches this through the virtual call, so one entry is added for each run it
    // makes, holding the run's length in pixels.
    void convertRun(const void* s, void* d, size_t count) override {
        runs.push_back(count);
        ColorConverter__GREY8_to_GREY32F::convertRun(s, d, count);
    }
    std::vector<size_t> runs;
};

} // namespace

TEST(PixelFormatRegistry, DescribesCodes2To8Only) {
    // The columns follow the order of the tie below: code, bytes a pixel, then grey, red, green,
    // blue and alpha bits. The bits fill the bytes: code 4 has 5 + 5 + 5 + 1 = 16 bits in 2 bytes.
    const PixelFormatDescription expected[] = {
        {2, 3, 0, 8, 8, 8, 0},  {3, 4, 0, 8, 8, 8, 8},  {4, 2, 0, 5, 5, 5, 1},
        {5, 2, 8, 0, 0, 0, 8},  {6, 4, 32, 0, 0, 0, 0}, {7, 1, 8, 0, 0, 0, 0},
        {8, 2, 16, 0, 0, 0, 0},
    };
    const PixelFormatRegistry& registry = thePixelFormatRegistry();
    for (const PixelFormatDescription& e : expected) {
        const PixelFormatDescription* d = registry.getDescription(e.code);
        // Stops the test on a missing code, since the next lines read through the pointer.
        ASSERT_NE(d, nullptr) << e.code;
        EXPECT_EQ(std::tie(d->code, d->bytesPerPixel, d->greyBits, d->redBits, d->greenBits,
                           d->blueBits, d->alphaBits),
                  std::tie(e.code, e.bytesPerPixel, e.greyBits, e.redBits, e.greenBits, e.blueBits,
                           e.alphaBits));
    }
    // The codes just outside both ends of the table, and the largest one, give null and don't
    // throw.
    for (uint32_t code : {0u, 1u, 9u, 0xFFFFFFFFu})
        EXPECT_EQ(registry.getDescription(code), nullptr) << code;
}

TEST(PixelFormatRegistry, HoldsConvertersToFloatGreyAndIdentities) {
    const PixelFormatRegistry& registry = thePixelFormatRegistry();
    // 24-bit colour, 8-bit grey and 16-bit grey can become float grey.
    for (auto [from, to] : {std::pair{2u, 6u}, {7u, 6u}, {8u, 6u}})
        EXPECT_NE(registry.getConverter(from, to), nullptr) << from << "->" << to;
    for (uint32_t code = 2; code <= 8; ++code)
        EXPECT_NE(registry.getConverter(code, code), nullptr) << code;
    // Conversion goes one way: float grey has no way back to colour, and colour with alpha has
    // none to float grey. A code without a description has no identity either. Callers must expect
    // null.
    for (auto [from, to] : {std::pair{6u, 2u}, {3u, 6u}, {2u, 3u}, {7u, 2u}, {1u, 1u}, {9u, 9u}})
        EXPECT_EQ(registry.getConverter(from, to), nullptr) << from << "->" << to;
}

TEST(ColorConverter, ConvertsPixelsToFloatGrey) {
    struct Case {
        uint32_t from;
        std::vector<uint8_t> pixel;
        float grey;
    };
    // Colour is averaged, so pure red is 255 / 765, a third. 16-bit grey is read low byte first:
    // 0x00, 0x80 is 32768, a little over one half.
    const Case cases[] = {
        {2, {255, 255, 255}, 1.0f},
        {2, {255, 0, 0}, 0.33333334f},
        {2, {0, 0, 0}, 0.0f},
        {7, {255}, 1.0f},
        {7, {51}, 0.2f},
        {8, {0xFF, 0xFF}, 1.0f},
        {8, {0x00, 0x80}, float(32768 / 65535.0)},
    };
    for (const Case& c : cases) {
        ColorConverter* converter = thePixelFormatRegistry().getConverter(c.from, FORMAT_GREY32F);
        ASSERT_NE(converter, nullptr);
        std::vector<uint8_t> out(4);
        converter->convertRun(c.pixel.data(), out.data(), 1);
        EXPECT_EQ(floatAt(out, 0), c.grey) << c.from << " " << int(c.pixel[0]);
    }
}

TEST(ColorConverter, IdentityCopiesWholePixels) {
    // The count passed below is in pixels: 3 of 4 bytes each make the 12 bytes here.
    const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<uint8_t> out(12, 0);
    thePixelFormatRegistry()
        .getConverter(FORMAT_R8G8B8A8, FORMAT_R8G8B8A8)
        ->convertRun(source.data(), out.data(), 3);
    EXPECT_EQ(out, source);
    std::vector<uint8_t> one(4, 0);
    // Starts 4 bytes in, at the second pixel, and must write that one pixel and no more, as the
    // output has room for just 4 bytes.
    thePixelFormatRegistry()
        .getConverter(FORMAT_R8G8B8A8, FORMAT_R8G8B8A8)
        ->convertPixel(source.data() + 4, one.data());
    EXPECT_EQ(one, (std::vector<uint8_t>{5, 6, 7, 8}));
}

// The identity converter needs the pixel size from the registry, so an undescribed code already
// fails in the constructor and no half-built converter exists.
TEST(ColorConverter, ACodeTheRegistryDoesntDescribeThrows3) {
    EXPECT_EQ(QuorTest::thrownCode(
                  [] { ColorConverter__Identity converter(9, thePixelFormatRegistry()); }),
              Quor::Std::BAD_VALUE);
}

TEST(ColorConverter, RectsRunBackToBackOrRowByRow) {
    struct Case {
        uint32_t sourcePitch, destinationPitch;
        std::vector<size_t> runs;
    };
    // 2 x 2 pixels out of a source 3 wide into a destination 3 wide.
    const Case cases[] = {{0, 0, {4}}, {2, 0, {4}}, {0, 2, {4}}, {3, 3, {2, 2}}, {4, 2, {2, 2}}};
    // Pitches count pixels, and 0 stands for the width. When both sides are packed, the 2 x 2
    // pixels form one run of 4; a gap on either side forces one run of 2 for each row.
    for (const Case& c : cases) {
        RunCounter converter(thePixelFormatRegistry());
        // As a picture 3 wide, the rows are 255, 0, 51 and 0, 255, 102. The third column lies
        // outside the rectangle, so 51 and 102 must not turn up in the output.
        const std::vector<uint8_t> source = {255, 0, 51, 0, 255, 102};
        std::vector<uint8_t> out(6 * 4, 0xAB);
        converter.convertRect(source.data(), c.sourcePitch, out.data(), c.destinationPitch, 2, 2);
        EXPECT_EQ(converter.runs, c.runs) << c.sourcePitch << "," << c.destinationPitch;
        // With a pitch of 3 the second row starts at float 3, leaving float 2, bytes 8 to 11, as
        // the gap.
        if (c.sourcePitch == 3 && c.destinationPitch == 3) {
            EXPECT_EQ(floatAt(out, 0), 1.0f);
            EXPECT_EQ(floatAt(out, 1), 0.0f);
            EXPECT_EQ(out[8], 0xAB); // the gap at the end of the first row is left alone
            EXPECT_EQ(floatAt(out, 3), 0.0f);
            EXPECT_EQ(floatAt(out, 4), 1.0f);
        }
    }
}

TEST(ColorConverter, RectWithAPitchBelowTheWidthThrows3) {
    // A 0 pitch only means "back to back" when the other side is packed too.
    for (auto [sp, dp] : {std::pair{1u, 2u}, {2u, 1u}, {1u, 0u}, {3u, 0u}, {0u, 3u}}) {
        // A new counter for each pair, so that the empty list below speaks for this call alone.
        RunCounter converter(thePixelFormatRegistry());
        uint8_t source[16] = {};
        uint8_t out[32] = {};
        EXPECT_EQ(QuorTest::thrownCode(
                      [&, sp = sp, dp = dp] { converter.convertRect(source, sp, out, dp, 2, 2); }),
                  Quor::Std::BAD_VALUE)
            << sp << "," << dp;
        // The pitches are checked before anything is converted, so a refused call leaves the
        // destination untouched.
        EXPECT_TRUE(converter.runs.empty());
    }
}

// The size is 5 * 3 pixels of 4 bytes, 60 in all. Asking for the data again must return the same
// buffer, or pointers taken earlier would go stale.
TEST(SoftwareSurface, AllocatesItsBufferOnceAtTheFormatsSize) {
    Ref<SoftwareSurface> s(new SoftwareSurface(5, 3, FORMAT_R8G8B8A8));
    EXPECT_EQ(s->getRefCount(), 1u);
    EXPECT_EQ(s->getSize().width, 5u);
    EXPECT_EQ(s->getSize().height, 3u);
    EXPECT_EQ(s->getFormat(), 3u);
    EXPECT_EQ(s->getDataSize(), 60u);
    uint8_t* data = s->getData();
    std::memset(data, 7, 60);
    EXPECT_EQ(s->getData(), data);
}

TEST(SoftwareSurface, RefusesBuffersItCantSizeWith3) {
    struct Case {
        uint32_t width, height, format;
    };
    // 65536 * 65536 * 4 is 2^34, which is 0 in 32 bits, and the next case goes past 64 bits as
    // well. The last needs a mere 16385 bytes, so there it is the side that is refused and not the
    // total.
    const Case cases[] = {
        {2, 2, 0}, {2, 2, 9}, {65536, 65536, 3}, {0xFFFFFFFF, 0xFFFFFFFF, 6}, {16385, 1, 7}};
    for (const Case& c : cases) {
        // Building the surface must not throw, even with an unknown format or an absurd size; the
        // refusal comes from getData, when the buffer is needed.
        Ref<SoftwareSurface> s(new SoftwareSurface(c.width, c.height, c.format));
        EXPECT_EQ(QuorTest::thrownCode([&] { s->getData(); }), Quor::Std::BAD_VALUE)
            << c.width << "x" << c.height << " code " << c.format;
    }
}

TEST(LoadParameters, OrderByDetailThenMipmapsThenFormat) {
    using Quor::Graphics::TextureLoadParameters;
    TextureLoadParameters plain, detail, format2, format6, negative;
    detail.setDetail(true);
    format2.setFormat(2);
    format6.setFormat(6);
    negative.setFormat(-1);
    // Ascending, each strictly below the next.
    const std::vector<TextureLoadParameters> ascending = {plain, negative, format2, format6,
                                                          detail};
    // Tries each pair both ways, and each value against itself, which must not be less. That is
    // what a sorted container needs of its keys.
    for (size_t i = 0; i < ascending.size(); ++i)
        for (size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
    TextureLoadParameters other;
    // A cleared format must leave no trace in the ordering. If the old 7 still took part, two
    // equal sets of parameters would count as different keys.
    other.setFormat(7);
    other.clearFormat();
    EXPECT_FALSE(other < plain);
    EXPECT_FALSE(plain < other);
    // The defaults: mipmaps on, detail off.
    EXPECT_TRUE(plain.getMipmaps());
    EXPECT_FALSE(plain.isDetail());
}
