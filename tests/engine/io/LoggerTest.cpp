/*
 * Checks the path of a log line from the level test in Logger down to the text a writer receives.
 * The tests either build a private Logger over a PrintWriter and a RecordingWriter and compare the
 * recorded text, or use the global theLogger with a LogCapture collecting what it lets through.
 * theLogger and theSystemPrintWriter are shared by the whole process, so a change made to them in
 * one test has to be undone before it ends. A line is built from several calls that each carry
 * their own level, and println closes it with CR LF.
 */
#include "engine/io/Logger.h"
#include "engine/io/BlockTimer.h"
#include "engine/io/DefaultSystemOutWriter.h"
#include "engine/io/LoggerPrinter.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/PrintWriter.h"
#include "tests/engine/io/WriterFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using QuorTest::FailingWriter;
using QuorTest::RecordingWriter;
using QuorTest::StderrCapture;

namespace {

// Logged while static objects are still being made, before main runs.
struct LogsBeforeMain {
    // Stores the level instead of checking it, since no test is running yet that could report a
    // failure; the first test compares it later.
    LogsBeforeMain() {
        level = theLogger.getLevel();
        theLogger.print(4, "logged before main").println(4);
    }
    int level;
} logsBeforeMain;

} // namespace

TEST(Logger, TheChainExistsBeforeMainAtLevel4) {
    EXPECT_EQ(logsBeforeMain.level, 4);
    EXPECT_EQ(theLogger.getLevel(), 4);
}

TEST(Logger, WritesOnlyLevelsNotAboveItsOwn) {
    struct Case {
        int loggerLevel, lineLevel;
        bool written;
    };
    // A line passes when its level is not above the logger's: 2 against 2 is written, 3 against 2
    // is dropped, and a logger at 0 drops even level 1.
    const Case cases[] = {
        {2, 4, false}, {2, 3, false}, {2, 2, true},  {2, 1, true},
        {4, 4, true},  {4, 5, false}, {0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loggerLevel) + " " + std::to_string(c.lineLevel));
        RecordingWriter rec;
        PrintWriter print(&rec, false);
        Logger log(&print, false);
        log.setLevel(c.loggerLevel);
        // Each of the three calls is filtered by itself, so one that slipped through would leave
        // "n=", "5" or a bare line end in the text.
        log.print(c.lineLevel, "n=").print(c.lineLevel, 5).println(c.lineLevel);
        EXPECT_EQ(rec.text(), c.written ? "n=5\r\n" : "");
    }
}

TEST(Logger, ForwardsEveryTypeAndChains) {
    RecordingWriter rec;
    Logger log(new PrintWriter(&rec, false), true);
    // The pieces join without separators, so 200, -1, 2, 3, 4, -5 and 6 read as 200-1234-56.
    Logger& same = log.print(4, "a")
                       .print(4, std::string("b"))
                       .print(4, 'c')
                       .print(4, static_cast<unsigned char>(200))
                       .print(4, static_cast<short>(-1))
                       .print(4, static_cast<unsigned short>(2))
                       .print(4, 3)
                       .print(4, 4u)
                       .print(4, -5L)
                       .print(4, 6UL)
                       .print(4, 0.5f)
                       .print(4, 0.25)
                       .print(4, static_cast<const void*>(nullptr))
                       .println(4);
    EXPECT_EQ(&same, &log);
    EXPECT_EQ(rec.text(), "abc200-1234-56"
                          "0.500000"
                          "0.250000"
                          "0x0\r\n");
}

TEST(Logger, TheGlobalLogReachesTheDebugOutputFirstThenAddedWriters) {
    StderrCapture capture;
    QuorTest::LogCapture log(4);
    theLogger.print(3, "Couldn't open ").print(3, "x.bmp").println(3);
    theLogger.print(5, "too verbose").println(5);
    EXPECT_EQ(log.text, "Couldn't open x.bmp\r\n");
    EXPECT_EQ(capture.text(), "Couldn't open x.bmp\r\n");
}

TEST(Logger, AFailingLogTargetNeverMakesLoggingThrow) {
    FailingWriter failing;
    QuorTest::LogCapture log(4);
    theSystemPrintWriter.addWriter(&failing, false);
    EXPECT_NO_THROW(theLogger.print(4, "still fine").println(4));
    EXPECT_TRUE(theSystemPrintWriter.checkError());
    EXPECT_EQ(log.text, "still fine\r\n");
    // The global writer holds the address of a local object, so it has to let go before failing is
    // destroyed. The error flag stays set until cleared and would otherwise show up in later
    // tests.
    theSystemPrintWriter.removeWriter(&failing);
    theSystemPrintWriter.clearError();
}

TEST(Logger, LoggerPrinterPrintsAtItsFixedLevel) {
    RecordingWriter rec;
    PrintWriter print(&rec, false);
    // On the heap because at4 deletes it. at4 is destroyed before at3, and at3, built with false,
    // doesn't delete the logger a second time.
    auto* log = new Logger(&print, false);
    log->setLevel(3);
    {
        LoggerPrinter at3(log, 3, false);
        at3.print("ab", 2);
        at3.println(7);
        at3.println('z');
        at3.print(1.0);
        at3.println();
        EXPECT_FALSE(at3.checkError());
        LoggerPrinter at4(log, 4, true); // takes the logger with it
        at4.println("dropped");
    }
    EXPECT_EQ(rec.text(), "ab7\r\nz\r\n1.000000\r\n");
    // The counted characters went out one by one.
    ASSERT_GE(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].op, "writeChar");
    EXPECT_EQ(rec.calls[1].op, "writeChar");
}

TEST(Logger, BlockTimerLogsTheElapsedMilliseconds) {
    struct Case {
        std::string name;
        uint32_t start, end;
        std::string line;
    };
    // The difference is taken in 32-bit unsigned arithmetic, so a clock that wraps still gives the
    // right time: from 0xFFFFFFF0 to 0x10 is 16 + 16 = 32. A name of 600 characters is cut to 511.
    const Case cases[] = {
        {"PGM Import", 1000, 1015, "Block PGM Import took 15msec.\r\n"},
        {"wrap", 0xFFFFFFF0u, 0x10, "Block wrap took 32msec.\r\n"},
        {std::string(600, 'n'), 5, 5, "Block " + std::string(511, 'n') + " took 0msec.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QuorTest::FakeClock clock;
        QuorTest::LogCapture log(4);
        clock.now = c.start;
        {
            // The timer takes the time when it is built and again when its scope ends, so the
            // clock is moved between the two.
            BlockTimer timer(c.name.c_str());
            clock.now = c.end;
        }
        EXPECT_EQ(log.text, c.line);
    }
    QuorTest::FakeClock clock;
    // The same kind of line that a log at level 4 shows is dropped at level 3.
    QuorTest::LogCapture quiet(3);
    { BlockTimer timer("unseen"); }
    EXPECT_EQ(quiet.text, "");
}
