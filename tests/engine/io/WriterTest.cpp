/*
 * Checks the writers from their base class up: which function a print call ends in, how a failure
 * travels and who deletes what. PrintWriter formats a value and hands the text to its target;
 * MultiWriter repeats each call to its targets in the order they were added. OutputStreamWriter
 * and DebugWriter are the far ends, where text becomes stream blocks or standard error output. An
 * IOException passes through a MultiWriter or an OutputStreamWriter, while a PrintWriter catches
 * it and keeps an error flag until clearError.
 */
#include "engine/io/DebugWriter.h"
#include "engine/io/DefaultSystemOutWriter.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/MultiWriter.h"
#include "engine/io/OutputStreamWriter.h"
#include "engine/io/PrintWriter.h"
#include "tests/engine/io/StreamFakes.h"
#include "tests/engine/io/WriterFakes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using QuorTest::FailingWriter;
using QuorTest::MemoryOutput;
using QuorTest::RecordingWriter;
using QuorTest::StderrCapture;
using Call = RecordingWriter::Call;

namespace {

// Implements only writeChars, as a writer may.
class CharsOnly : public Writer {
public:
    // One entry per call, so the test sees whether the base class splits or merges what it was
    // given.
    void writeChars(const char* c, size_t n) override { pieces.emplace_back(c, n); }
    std::vector<std::string> pieces;
};

} // namespace

TEST(Writers, BaseWriterSendsEverythingThroughWriteChars) {
    CharsOnly w;
    // The length is given so that the string keeps its inner NUL, which has to arrive with the
    // rest.
    w.write(std::string("ab\0c", 4));
    w.writeBytes("xyz", 2);
    w.writeString("text");
    w.writeChar('!');
    EXPECT_EQ(w.pieces, (std::vector<std::string>{std::string("ab\0c", 4), "xy", "text", "!"}));
}

TEST(Writers, PrintFormatsEachType) {
    struct Case {
        const char* what;
        std::function<void(PrintWriter&)> print;
        std::vector<Call> calls;
    };
    // Made from a number so that the printed hex digits are known; it is printed but never
    // followed.
    const void* p = reinterpret_cast<const void*>(uintptr_t{0x1234abcd});
    // An unsigned char below 128 goes out as a character and from 128 on as a number: 65 gives
    // "A", 200 gives "200". A line of one char is sent as a single piece with its line end, while
    // the other lines take two calls. The largest double has more than 300 digits before the
    // point, which the formatting must hold without cutting. The limits of long are compared with
    // std::to_string because its width depends on the platform.
    const Case cases[] = {
        {"unsigned char below 128",
         [](PrintWriter& w) { w.print(static_cast<unsigned char>(65)); },
         {{"writeChar", "A"}}},
        {"unsigned char from 128",
         [](PrintWriter& w) { w.print(static_cast<unsigned char>(200)); },
         {{"writeString", "200"}}},
        {"char", [](PrintWriter& w) { w.print('x'); }, {{"writeChar", "x"}}},
        {"float", [](PrintWriter& w) { w.print(1.5f); }, {{"writeString", "1.500000"}}},
        {"double", [](PrintWriter& w) { w.print(-0.25); }, {{"writeString", "-0.250000"}}},
        {"largest double",
         [](PrintWriter& w) { w.print(DBL_MAX); },
         {{"writeString", std::to_string(DBL_MAX)}}},
        {"int", [](PrintWriter& w) { w.print(-3); }, {{"writeString", "-3"}}},
        {"unsigned int",
         [](PrintWriter& w) { w.print(4000000000u); },
         {{"writeString", "4000000000"}}},
        {"long",
         [](PrintWriter& w) { w.print(LONG_MIN); },
         {{"writeString", std::to_string(LONG_MIN)}}},
        {"unsigned long",
         [](PrintWriter& w) { w.print(ULONG_MAX); },
         {{"writeString", std::to_string(ULONG_MAX)}}},
        {"short", [](PrintWriter& w) { w.print(static_cast<short>(-7)); }, {{"writeString", "-7"}}},
        {"unsigned short",
         [](PrintWriter& w) { w.print(static_cast<unsigned short>(65535)); },
         {{"writeString", "65535"}}},
        {"pointer", [p](PrintWriter& w) { w.print(p); }, {{"writeString", "0x1234abcd"}}},
        {"std::string", [](PrintWriter& w) { w.print(std::string("s t")); }, {{"write", "s t"}}},
        {"counted chars", [](PrintWriter& w) { w.print("abcdef", 3); }, {{"writeChars", "abc"}}},
        {"text", [](PrintWriter& w) { w.print("hello"); }, {{"writeString", "hello"}}},
        {"line end", [](PrintWriter& w) { w.println(); }, {{"writeBytes", "\r\n"}}},
        {"line of a char", [](PrintWriter& w) { w.println('x'); }, {{"writeChars", "x\r\n"}}},
        {"line of an int",
         [](PrintWriter& w) { w.println(5); },
         {{"writeString", "5"}, {"writeBytes", "\r\n"}}},
        {"line of a text",
         [](PrintWriter& w) { w.println("t"); },
         {{"writeString", "t"}, {"writeBytes", "\r\n"}}},
        {"line of counted chars",
         [](PrintWriter& w) { w.println("ab", 1); },
         {{"writeChars", "a"}, {"writeBytes", "\r\n"}}},
        {"line of an unsigned char",
         [](PrintWriter& w) { w.println(static_cast<unsigned char>(255)); },
         {{"writeString", "255"}, {"writeBytes", "\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWriter rec;
        PrintWriter w(&rec, false);
        c.print(w);
        // Compares calls and not just joined text, so sending the right characters through another
        // function fails as well.
        EXPECT_EQ(rec.calls, c.calls);
        EXPECT_FALSE(w.checkError());
    }
}

TEST(Writers, PrintWriterTurnsFailedWritesIntoItsErrorFlag) {
    const std::function<void(PrintWriter&)> ops[] = {
        [](PrintWriter& w) { w.print(1); },
        [](PrintWriter& w) { w.print(2.0); },
        [](PrintWriter& w) { w.print(static_cast<unsigned char>(7)); },
        [](PrintWriter& w) { w.print(static_cast<unsigned char>(250)); },
        [](PrintWriter& w) { w.print('c'); },
        [](PrintWriter& w) { w.print(std::string("s")); },
        [](PrintWriter& w) { w.print("ab", 2); },
        [](PrintWriter& w) { w.print("text"); },
        [](PrintWriter& w) { w.print(static_cast<const void*>(nullptr)); },
        [](PrintWriter& w) { w.println(); },
        [](PrintWriter& w) { w.println('x'); },
        [](PrintWriter& w) { w.println(3u); },
        [](PrintWriter& w) { w.write("plain"); },
        [](PrintWriter& w) { w.writeChar('q'); },
    };
    for (size_t i = 0; i < std::size(ops); ++i) {
        SCOPED_TRACE(i);
        FailingWriter failing;
        // A new writer for each operation, so that the flag can only come from that one.
        PrintWriter w(&failing, false);
        EXPECT_NO_THROW(ops[i](w));
        // Shows that the target was really reached and the exception was caught on the way back.
        EXPECT_GT(failing.failures, 0);
        EXPECT_TRUE(w.checkError());
        // Asked twice because checking must not reset the flag; only clearError does.
        EXPECT_TRUE(w.checkError());
        w.clearError();
        EXPECT_FALSE(w.checkError());
    }
}

TEST(Writers, MultiWriterForwardsInOrderAndRemovesWithoutDeleting) {
    // The flags outlive the writers, so they can be checked without touching a writer that may be
    // gone.
    bool deleted[3] = {};
    auto* a = new RecordingWriter(&deleted[0]);
    auto* b = new RecordingWriter(&deleted[1]);
    auto* c = new RecordingWriter(&deleted[2]);
    std::vector<std::string> order;
    {
        MultiWriter multi;
        multi.addWriter(a, true);
        multi.addWriter(b, true);
        multi.addWriter(c, false);

        RecordingWriter never;
        // Removing a writer that was never added answers false and leaves the targets as they are.
        EXPECT_FALSE(multi.removeWriter(&never));
        multi.writeString("1");
        // b was added as owned, yet removal hands it back without deleting it. From here on the
        // test has to delete it, and it misses whatever is written later.
        EXPECT_TRUE(multi.removeWriter(b));
        EXPECT_FALSE(multi.removeWriter(b));
        EXPECT_FALSE(deleted[1]);
        multi.write("2");
        multi.writeChars("34", 1);
        multi.writeBytes("56", 2);
        multi.writeChar('7');
    }
    // a was owned and stays owned; b left before the end; c was never owned.
    EXPECT_TRUE(deleted[0]);
    EXPECT_FALSE(deleted[1]);
    EXPECT_FALSE(deleted[2]);
    EXPECT_EQ(b->text(), "1");
    // Each call arrives through the function of the same name, with its count applied: one
    // character of "34" is "3".
    EXPECT_EQ(c->calls, (std::vector<Call>{{"writeString", "1"},
                                           {"write", "2"},
                                           {"writeChars", "3"},
                                           {"writeBytes", "56"},
                                           {"writeChar", "7"}}));
    delete b;
    delete c;
}

TEST(Writers, AFailingTargetStopsTheForwardingAndPassesTheFailureOn) {
    RecordingWriter first, last;
    FailingWriter failing;
    MultiWriter multi;
    multi.addWriter(&first, false);
    multi.addWriter(&failing, false);
    multi.addWriter(&last, false);
    // The targets are served in turn, so first has the text before failing throws, and last is
    // never reached.
    EXPECT_THROW(multi.writeString("piece"), IOException);
    EXPECT_EQ(first.text(), "piece");
    EXPECT_TRUE(last.calls.empty());

    MultiPrintWriter print(&multi, false);
    EXPECT_NO_THROW(print.println("line"));
    EXPECT_TRUE(print.checkError());
    // The line goes out as "line" and then its line end. Both reach first before the failing
    // writer throws, so the failure of the first half doesn't keep the second from being sent.
    EXPECT_EQ(first.text(), "pieceline\r\n");
}

TEST(Writers, MultiPrintWriterManagesTheTargetsOfItsMultiWriter) {
    // On the heap because the print writer below owns and deletes it. The two recorders stay
    // outside its ownership and are read after it is gone.
    auto* multi = new MultiWriter;
    RecordingWriter a, b;
    {
        MultiPrintWriter print(multi, true);
        print.addWriter(&a, false);
        print.addWriter(&b, false);
        print.print(12);
        EXPECT_TRUE(print.removeWriter(&a));
        EXPECT_FALSE(print.removeWriter(&a));
        print.println();
    }
    // a was removed between the number and the line end, so it lacks the CR LF that b has.
    EXPECT_EQ(a.text(), "12");
    EXPECT_EQ(b.text(), "12\r\n");
}

TEST(Writers, OutputStreamWriterWritesBlocksAndPassesStreamFailuresOn) {
    bool deleted = false;
    auto* stream = new MemoryOutput(&deleted);
    stream->setAutoFlush(true);
    {
        OutputStreamWriter w(stream, true);
        PrintWriter print(&w, false);
        print.print("n=");
        print.println(42);
        // Looked at inside the block, because the stream is deleted together with its owner w.
        EXPECT_EQ(std::string(stream->bytes.begin(), stream->bytes.end()), "n=42\r\n");
        // The first -1 comes from switching on auto flush. Then "n=", "42" and the line end follow
        // as three blocks of 2 bytes, each with its own flush.
        EXPECT_EQ(stream->events, (std::vector<long>{-1, 2, -1, 2, -1, 2, -1}));
    }
    EXPECT_TRUE(deleted);

    // Fails in the hook that MemoryOutput uses to store its blocks. No PrintWriter stands in
    // between here, so the exception reaches the caller.
    struct Refusing : MemoryOutput {
        void doWriteBlock(const void*, size_t) override { throw IOException(); }
    } refusing;
    OutputStreamWriter w(&refusing, false);
    EXPECT_THROW(w.writeString("x"), IOException);
}

TEST(Writers, DebugWriterWritesEachPieceToStandardErrorUpToANul) {
    const std::string at511(511, 'a');
    // The last character differs from the 511 before it, so losing or repeating it at the end of a
    // long piece would show.
    const std::string at512 = std::string(511, 'b') + "c";
    StderrCapture capture;
    DebugWriter w;
    w.writeChars(at511.data(), at511.size());
    w.writeChars(at512.data(), at512.size());
    // The count is 7, but this writer stops at the NUL and sends only "cut". A std::string with an
    // inner NUL is cut the same way, while the base Writer passes such text on whole.
    w.writeChars("cut\0off", 7);
    w.write(std::string("str\0ing", 7));
    w.writeString("s");
    w.writeChar('!');
    w.writeBytes("by", 2);
    // An empty piece is allowed and adds nothing to the output.
    w.writeChars("", 0);
    // The pieces follow one another with no line ends or other text added between them.
    EXPECT_EQ(capture.text(), at511 + at512 + "cut" + "str" + "s!by");
}

TEST(Writers, SystemOutWriterStartsWithTheDebugOutput) {
    // Declared before the system writer and passed as not owned, so it is still there to be read
    // after that writer is destroyed.
    RecordingWriter extra;
    StderrCapture capture;
    {
        DefaultSystemOutWriter out;
        out.addWriter(&extra, false);
        out.writeString("both");
    }
    // The debug output was never added here: the writer has it from its construction, and an added
    // target receives the same text besides.
    EXPECT_EQ(capture.text(), "both");
    EXPECT_EQ(extra.text(), "both");
}
