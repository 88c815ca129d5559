/*
 * Checks the typed reads and writes of the streams and the filters stacked on them, which buffer,
 * swap bytes, peek or split lines. Bytes start in a MemoryInput or end in a MemoryOutput, with the
 * filter under test on top. The fakes note the size of each block, so the tests can check how a
 * filter asks for data as well as what it returns. A typed read throws IOException when bytes run
 * out, while read answers END_OF_STREAM. An ownership flag given to a filter decides whether the
 * inner stream is deleted with it.
 */
#include "engine/io/BufferedInputStream.h"
#include "engine/io/ByteSwapInputStream.h"
#include "engine/io/ByteSwapOutputStream.h"
#include "engine/io/FilterOutputStream.h"
#include "engine/io/LineIteratorInputStream.h"
#include "engine/io/PeekByteInputStream.h"
#include "tests/engine/io/StreamFakes.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using QuorTest::bytesOf;
using QuorTest::MemoryInput;
using QuorTest::MemoryOutput;
using QuorTest::thrownText;

namespace {

// Writes every typed value once, in a fixed order, and reads them back in that order.
void writeAll(OutputStream& out) {
    // Negative numbers and numbers with the top bit set would show a lost sign or a wrong width.
    // The long gets the 32-bit minimum because it takes 4 bytes in the stream, whatever its size
    // in memory.
    out.writeInt8(-5);
    out.writeUInt8(250);
    out.writeInt16(-12345);
    out.writeUInt16(0xBEEF);
    out.writeInt32(-123456789);
    out.writeUInt32(0xDEADBEEFu);
    out.writeLong(std::numeric_limits<int32_t>::min());
    out.writeULong(0xFFFFFFFFu);
    out.writeFloat(-1.25f);
    out.writeDouble(3.141592653589793);
    out.writeByte(7);
}

// The bytes carry no type marks, so a call out of step with writeAll would mix parts of two
// values. The last read proves that nothing is left over.
void expectAll(InputStream& in) {
    EXPECT_EQ(in.readInt8(), -5);
    EXPECT_EQ(in.readUInt8(), 250);
    EXPECT_EQ(in.readInt16(), -12345);
    EXPECT_EQ(in.readUInt16(), 0xBEEF);
    EXPECT_EQ(in.readInt32(), -123456789);
    EXPECT_EQ(in.readUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(in.readLong(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.readULong(), 0xFFFFFFFFu);
    EXPECT_EQ(in.readFloat(), -1.25f);
    EXPECT_EQ(in.readDouble(), 3.141592653589793);
    EXPECT_EQ(in.read(), 7);
    EXPECT_EQ(in.read(), END_OF_STREAM);
}

// Lets a test compare floats by bit pattern, for swapped bytes that make a number with no handy
// literal. Copying with memcpy gets the bits without reading a float through an integer pointer.
uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

uint64_t bitsOf(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// The sizes of the 11 writes in writeAll, in its order, 35 bytes in all. It has to change together
// with writeAll.
constexpr size_t ALL_SIZE = 1 + 1 + 2 + 2 + 4 + 4 + 4 + 4 + 4 + 8 + 1;

} // namespace

TEST(Streams, TypedValuesRoundTripPlainAndByteSwapped) {
    MemoryOutput plain;
    writeAll(plain);
    ASSERT_EQ(plain.bytes.size(), ALL_SIZE);
    MemoryInput plainIn(plain.bytes);
    expectAll(plainIn);

    MemoryOutput sink;
    {
        // The filter doesn't own the sink, so the sink's bytes can still be read after the block
        // has ended.
        ByteSwapOutputStream swapped(&sink, false);
        writeAll(swapped);
    }
    ASSERT_EQ(sink.bytes.size(), ALL_SIZE);
    EXPECT_NE(sink.bytes, plain.bytes);
    ByteSwapInputStream swappedIn(new MemoryInput(sink.bytes), true);
    expectAll(swappedIn);

    // A buffer that splits the values across refills changes nothing.
    BufferedInputStream buffered(new MemoryInput(plain.bytes), true, 3);
    expectAll(buffered);
}

TEST(Streams, TypedValuesAreLittleEndianUnlessSwapped) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<bool(InputStream&)> plain;
        std::function<bool(InputStream&)> swapped;
    };
    // The same bytes are read both ways. 1, 2 is 1 + 2 * 256 = 513 with the low byte first and 1 *
    // 256 + 2 = 258 when swapped; FE FF is 0xFFFE, or -2, and swapped 0xFEFF, or -257. The bits of
    // 1.0f are 0x3F800000, so its last stored byte is 3F in the plain order.
    const Case cases[] = {
        {"16-bit", bytesOf({1, 2}), [](InputStream& s) { return s.readUInt16() == 513; },
         [](InputStream& s) { return s.readUInt16() == 258; }},
        {"signed 16-bit", bytesOf({0xFE, 0xFF}), [](InputStream& s) { return s.readInt16() == -2; },
         [](InputStream& s) { return s.readInt16() == -257; }},
        {"32-bit", bytesOf({1, 2, 3, 4}),
         [](InputStream& s) { return s.readUInt32() == 0x04030201u; },
         [](InputStream& s) { return s.readULong() == 0x01020304u; }},
        {"float", bytesOf({0, 0, 0x80, 0x3F}), [](InputStream& s) { return s.readFloat() == 1.0f; },
         [](InputStream& s) { return bitsOf(s.readFloat()) == 0x0000803Fu; }},
        {"double", bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
         [](InputStream& s) { return s.readDouble() == 1.0; },
         [](InputStream& s) { return bitsOf(s.readDouble()) == 0x000000000000F03Full; }},
        {"big-endian float", bytesOf({0x3F, 0x80, 0, 0}),
         [](InputStream& s) { return bitsOf(s.readFloat()) == 0x0000803Fu; },
         [](InputStream& s) { return s.readFloat() == 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each read uses up its bytes, so the swapped read needs a source of its own.
        MemoryInput plain(c.bytes);
        EXPECT_TRUE(c.plain(plain));
        ByteSwapInputStream swapped(new MemoryInput(c.bytes), true);
        EXPECT_TRUE(c.swapped(swapped));
    }
}

TEST(Streams, TypedReadPastTheEndThrowsAndConsumesWhatItGot) {
    struct Case {
        const char* what;
        size_t available;
        std::function<void(InputStream&)> read;
    };
    // Each case has at least one byte too few for its type. Both long reads need 4 bytes.
    const Case cases[] = {
        {"int8 on empty", 0, [](InputStream& s) { s.readInt8(); }},
        {"uint8 on empty", 0, [](InputStream& s) { s.readUInt8(); }},
        {"int16 with 1", 1, [](InputStream& s) { s.readInt16(); }},
        {"uint16 with 1", 1, [](InputStream& s) { s.readUInt16(); }},
        {"int32 with 3", 3, [](InputStream& s) { s.readInt32(); }},
        {"uint32 with 3", 3, [](InputStream& s) { s.readUInt32(); }},
        {"long with 2", 2, [](InputStream& s) { s.readLong(); }},
        {"ulong with 0", 0, [](InputStream& s) { s.readULong(); }},
        {"float with 3", 3, [](InputStream& s) { s.readFloat(); }},
        {"double with 7", 7, [](InputStream& s) { s.readDouble(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInput in(std::vector<uint8_t>(c.available, 9));
        EXPECT_THROW(c.read(in), IOException);
        // The failed read has used up the partial value: after an int32 over 3 bytes the next read
        // finds the end, not the first of those bytes.
        EXPECT_EQ(in.read(), END_OF_STREAM);

        ByteSwapInputStream swapped(new MemoryInput(std::vector<uint8_t>(c.available, 9)), true);
        EXPECT_THROW(c.read(swapped), IOException);
    }
    MemoryInput empty({});
    // Unlike readUInt8 on the same empty source, read reports the end by its answer and doesn't
    // throw.
    EXPECT_EQ(empty.read(), END_OF_STREAM);
}

TEST(Streams, SkipReadsInSmallPiecesAndStopsAtTheEnd) {
    struct Case {
        size_t available, count, expected;
        std::vector<size_t> asked;
    };
    // Pieces are at most 64 bytes, and a piece that comes back short ends the skip. With 150 bytes
    // and a count of 200 the third request for 64 yields 22, so the total is 150 and no fourth
    // request follows. A count of 0 asks for nothing.
    const Case cases[] = {
        {3, 10, 3, {10}},          {0, 0, 0, {}},      {150, 200, 150, {64, 64, 64}},
        {200, 128, 128, {64, 64}}, {64, 64, 64, {64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MemoryInput in(std::vector<uint8_t>(c.available, 1));
        EXPECT_EQ(in.skip(c.count), c.expected);
        EXPECT_EQ(in.blockSizes, c.asked);
    }
}

TEST(Streams, BufferedStreamRefillsAtCapacityAndBypassesForLargeBlocks) {
    std::vector<uint8_t> src;
    for (int i = 1; i <= 10; ++i)
        src.push_back(static_cast<uint8_t>(i));
    // The filter owns this stream, so the pointer stays good for looking at the recorded requests
    // as long as the filter lives.
    auto* inner = new MemoryInput(src);
    BufferedInputStream in(inner, true, 4);

    // One byte is wanted, but the whole buffer of 4 is filled, leaving 2, 3 and 4 for later.
    EXPECT_EQ(in.read(), 1);
    EXPECT_EQ(inner->blockSizes, (std::vector<size_t>{4}));

    uint8_t block[8] = {};
    // The 8 bytes come from two places: 2, 3 and 4 from the buffer, then the other 5 in one direct
    // request, since they are more than the buffer can hold.
    EXPECT_EQ(in.readBlock(block, 8), 8u);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 8), bytesOf({2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(inner->blockSizes, (std::vector<size_t>{4, 5}));

    // Only the byte 10 is left, yet the refill asks for the full capacity of 4 and accepts the
    // short answer.
    EXPECT_EQ(in.read(), 10);
    EXPECT_EQ(inner->blockSizes, (std::vector<size_t>{4, 5, 4}));
    EXPECT_EQ(in.read(), END_OF_STREAM);
    // The buffer fetches by block only; not one single-byte read reached the source.
    EXPECT_EQ(inner->byteReads, 0);
}

TEST(Streams, BufferedStreamNeverPassesTheEndMarkerOn) {
    struct Case {
        const char* what;
        size_t readFirst, ask, expected;
    };
    // 6 bytes under a buffer of 4.
    const Case cases[] = {
        {"large block at the very end", 6, 8, 0},     {"large block with bytes buffered", 5, 8, 1},
        {"small block at the very end", 6, 2, 0},     {"small block past the end", 3, 3, 3},
        {"small block with a short refill", 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BufferedInputStream in(new MemoryInput(bytesOf({1, 2, 3, 4, 5, 6})), true, 4);
        for (size_t i = 0; i < c.readFirst; ++i)
            ASSERT_EQ(in.read(), static_cast<int>(i + 1));
        uint8_t block[16];
        size_t got = in.readBlock(block, c.ask);
        EXPECT_EQ(got, c.expected);
        // The bound on the block's size matters when the check above has failed: got could then be
        // the end marker, and the loop would run past the array.
        for (size_t i = 0; i < got && i < sizeof block; ++i)
            EXPECT_EQ(block[i], c.readFirst + i + 1);
    }
}

TEST(Streams, PeekAndUnreadHoldOneByte) {
    PeekByteInputStream in(new MemoryInput(bytesOf({'a', 'b', 'c', 'd'})), true);
    EXPECT_EQ(in.peek(), 'a');
    EXPECT_EQ(in.peek(), 'a');
    EXPECT_EQ(in.read(), 'a');
    // The read has emptied the one-byte slot, so it takes a byte again, and not necessarily the
    // one just read. The second unread finds it full and throws, leaving 'z' in place for the next
    // block.
    in.unread('z');
    EXPECT_THROW(in.unread('y'), IOException);
    char block[3] = {};
    EXPECT_EQ(in.readBlock(block, 3), 3u);
    EXPECT_EQ(std::string(block, 3), "zbc");
    EXPECT_EQ(in.peek(), 'd');
    // A request for 0 bytes leaves the peeked 'd' where it is, as the next call shows.
    EXPECT_EQ(in.readBlock(block, 0), 0u);
    EXPECT_EQ(in.readBlock(block, 3), 1u); // the held byte, then the end of the source
    EXPECT_EQ(block[0], 'd');
    EXPECT_EQ(in.peek(), END_OF_STREAM);
    EXPECT_EQ(in.read(), END_OF_STREAM);
}

TEST(Streams, LineIteratorEndsLinesAtLfCrLfAndLoneCr) {
    // Each inner vector is one line as read gives it; nextLine runs between them.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF is one line end, while LF CR is two with an empty line between. Text that closes with
    // a line end still has an empty last line, and empty text is one empty line, so the count of
    // lines is one more than the count of ends.
    const Case cases[] = {
        {"mixed ends", "a b\r\nc\rd\n\n", {"a b", "c", "d", "", ""}},
        {"no final end", "x\ny", {"x", "y"}},
        {"lone CR at the end", "x\r", {"x", ""}},
        {"LF CR is two ends", "x\n\ry", {"x", "", "y"}},
        {"empty", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineIteratorInputStream in(
            new MemoryInput(std::vector<uint8_t>(c.text.begin(), c.text.end())), true);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::string line;
            for (int ch; (ch = in.read()) != END_OF_STREAM;)
                line += static_cast<char>(ch);
            EXPECT_EQ(line, c.lines[i]) << "line " << i;
            // A line end is sticky: read and peek keep answering END_OF_STREAM until nextLine
            // moves on, so a reader sees each line as a stream of its own. nextLine answers false
            // once no further line follows.
            EXPECT_EQ(in.read(), END_OF_STREAM);
            EXPECT_EQ(in.peek(), END_OF_STREAM);
            EXPECT_EQ(in.nextLine(), i + 1 < c.lines.size()) << "after line " << i;
        }
    }
}

TEST(Streams, LineIteratorSkipsTheRestOfALineAndCopiesLines) {
    const std::string text = "first line\r\nsecond\nthird";
    LineIteratorInputStream in(new MemoryInput(std::vector<uint8_t>(text.begin(), text.end())),
                               true);
    EXPECT_EQ(in.peek(), 'f');
    EXPECT_EQ(in.read(), 'f');
    // Only 'f' has been read; nextLine drops "irst line" along with its CR LF.
    ASSERT_TRUE(in.nextLine());

    char buf[4];
    // A buffer of 4 takes 3 characters and the closing NUL, and the rest of the line waits for the
    // next call. At the line end the result is an empty string, and readLine doesn't go on to the
    // next line by itself.
    in.readLine(buf, sizeof buf);
    EXPECT_STREQ(buf, "sec");
    in.readLine(buf, sizeof buf);
    EXPECT_STREQ(buf, "ond");
    in.readLine(buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    in.readLine(buf, 0); // nothing written, nothing read
    ASSERT_TRUE(in.nextLine());

    char whole[32];
    in.readLine(whole, sizeof whole);
    EXPECT_STREQ(whole, "third");
    EXPECT_FALSE(in.nextLine());
}

TEST(Streams, AutoFlushFollowsEveryPublicWrite) {
    MemoryOutput out;
    out.writeUInt32(1);
    EXPECT_EQ(out.flushes, 0);
    out.setAutoFlush(true);
    // Switching auto flush on flushes once at once; switching it on again changes nothing.
    EXPECT_EQ(out.flushes, 1);
    out.setAutoFlush(true);
    EXPECT_EQ(out.flushes, 1);

    out.events.clear();
    writeAll(out);
    // 11 writes, each one block followed by a flush.
    ASSERT_EQ(out.events.size(), 22u);
    for (size_t i = 0; i < out.events.size(); i += 2) {
        EXPECT_GT(out.events[i], 0);
        EXPECT_EQ(out.events[i + 1], -1);
    }
    out.setAutoFlush(false);
    out.writeBlock("ab", 2);
    // One flush came from switching on and 11 from writeAll. Neither switching off nor the block
    // written after it adds one.
    EXPECT_EQ(out.flushes, 12);
}

TEST(Streams, FilterOutputGoesThroughTheInnerPublicWrites) {
    MemoryOutput sink;
    sink.setAutoFlush(true);
    FilterOutputStream filter(&sink, false);
    // Switching on auto flush has already counted a flush, so the count starts over before the
    // filter is used.
    sink.flushes = 0;
    filter.writeUInt16(0x0102);
    filter.writeBlock("xyz", 3);
    EXPECT_EQ(sink.bytes, bytesOf({2, 1, 'x', 'y', 'z'}));
    // One flush for each write shows that the filter calls the sink's public functions; going
    // straight to its block hook would skip the auto flush.
    EXPECT_EQ(sink.flushes, 2);
    filter.flush();
    EXPECT_EQ(sink.flushes, 3);

    MemoryOutput big;
    ByteSwapOutputStream swapped(&big, false);
    swapped.writeUInt16(258);
    swapped.writeUInt32(0x01020304u);
    swapped.writeFloat(1.0f);
    swapped.writeByte(9);
    // 258 is 0x0102 and comes out as 1, 2; 1.0f comes out as 3F 80 00 00. The single byte has
    // nothing to swap.
    EXPECT_EQ(big.bytes, bytesOf({1, 2, 1, 2, 3, 4, 0x3F, 0x80, 0, 0, 9}));
}

TEST(Streams, FiltersCloseAndDeleteTheirInnerStreamsByOwnership) {
    struct Case {
        bool owned;
        int closesAfterClose;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.owned);
        bool deleted = false;
        auto* inner = new MemoryInput(bytesOf({1}), &deleted);
        auto filter = std::make_unique<BufferedInputStream>(inner, c.owned, 16);
        EXPECT_TRUE(filter->isOpen());
        filter->close();
        // The second close has to be without effect, or the count below would be 2 for the owned
        // stream.
        filter->close();
        EXPECT_FALSE(filter->isOpen());
        // The inner stream can still be looked at here even when owned: close only closes it, and
        // deletion waits until the filter is destroyed.
        EXPECT_EQ(inner->closes, c.closesAfterClose);
        filter.reset();
        EXPECT_EQ(deleted, c.owned);
        if (!c.owned)
            delete inner;
    }
    // An output filter closes its inner stream whether it owns it or not.
    for (bool owned : {true, false}) {
        bool deleted = false;
        auto* sink = new MemoryOutput(&deleted);
        auto filter = std::make_unique<ByteSwapOutputStream>(sink, owned);
        filter->close();
        EXPECT_EQ(sink->closes, 1);
        EXPECT_FALSE(sink->isOpen());
        // For deletion the flag does count, so the test deletes an unowned sink itself.
        filter.reset();
        EXPECT_EQ(deleted, owned);
        if (!owned)
            delete sink;
    }
}

TEST(Streams, StackDestructionClosesFromTheTopDown) {
    bool deleted = false;
    auto* source = new MemoryInput(bytesOf({1, 2}), &deleted);
    {
        // Each layer owns the one below, so the end of the block takes down the line filter, the
        // buffer and the source. After that only the flag outside may be looked at, not the source
        // pointer.
        LineIteratorInputStream top(new BufferedInputStream(source, true, 4096), true);
        EXPECT_EQ(top.read(), 1);
    }
    EXPECT_TRUE(deleted);
}

TEST(Streams, BadConstructionThrows) {
    // A null inner stream is refused whether or not it would have been owned.
    EXPECT_THROW(NarrowFilterInputStream(nullptr, false), IOException);
    EXPECT_THROW(BufferedInputStream(nullptr, true, 16), IOException);
    EXPECT_THROW(PeekByteInputStream(nullptr, true), IOException);
    EXPECT_THROW(LineIteratorInputStream(nullptr, true), IOException);
    EXPECT_THROW(ByteSwapInputStream(nullptr, true), IOException);
    EXPECT_THROW(FilterOutputStream(nullptr, true), IOException);
    EXPECT_THROW(ByteSwapOutputStream(nullptr, true), IOException);

    MemoryInput source(bytesOf({1}));
    // A buffer with no room could never be filled, so capacity 0 is refused. The source is a local
    // object and therefore passed as not owned.
    EXPECT_THROW(BufferedInputStream(&source, false, 0), IOException);
}

namespace {
struct TwiceOpened : MemoryOutput {
    void again() { markOpen(); }
};
} // namespace

TEST(Streams, MarkingOpenTwiceThrowsItsText) {
    TwiceOpened s;
    // The constructor of MemoryOutput has marked the stream open already, so this one call is the
    // second marking.
    EXPECT_EQ(thrownText([&] { s.again(); }), "Stream is already marked as being open");
}
