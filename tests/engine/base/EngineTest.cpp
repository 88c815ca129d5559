/*
 * Takes the engine through its whole life: start, frames, settings and end. The recording
 * factory's subsystems and the application add lines to one shared log, so comparing that log as a
 * list checks both what ran and in which order. Only one engine exists at a time, so a test that
 * needs several destroys one before creating the next. Settings come from a Quor.ini written
 * before the start, time from a fake clock moved by hand, and the logger's text is read back from
 * debug.txt or from the captured debugger output.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/Settings.h"
#include "engine/math/Random.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FakeDebugOutput.h"
#include "tests/support/ThrownText.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace QuorTest;
using QuorTest::thrownText;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_F(EngineTest, MakesTheSubsystemsAndTheApplicationInOrderAndEndsThemInOrder) {
    writeFile("Quor.ini", "engine.loglevel = 4\r\n");
    RecordingFactory factory;
    Engine* engine = Engine::createInstance(factory);
    ASSERT_EQ(Engine::getInstance(), engine);
    EXPECT_TRUE(factory.deviceTaken);
    ASSERT_NE(engine->getRenderContext(), nullptr);
    EXPECT_EQ(engine->getRenderContext()->getRefCount(), 1u); // the engine's reference only
    EXPECT_EQ(engineLog(), (Log{"make Storage", "make Input", "make Interface", "make Graphics",
                                "make Audio", "make Geometry", "initialize Application"}));
    // Cleared so that the next comparison sees just the lines of the ending.
    engineLog().clear();

    // The ending isn't the plain reverse of the making: Audio was made after Graphics but goes
    // after Input. Storage, made first, goes last.
    Engine::destroyInstance();
    EXPECT_EQ(Engine::getInstance(), nullptr);
    // The application's shutdown runs twice: directly, then from its kill.
    EXPECT_EQ(engineLog(),
              (Log{"shutdown Application (app input interface storage)",
                   "shutdown Application (app input interface storage)", "delete Application",
                   "delete Geometry", "release RenderContext", "delete Graphics",
                   "delete Interface", "delete Input", "delete Audio", "delete Storage"}));
    // Read from the class, because the storage object itself is already deleted.
    EXPECT_TRUE(RecordingStorage::logEndedWithShutdown);
}

TEST_F(EngineTest, AFactoryThatThrowsLeavesNoEngineAndEndsWhatWasMade) {
    writeFile("Quor.ini", "engine.loglevel = 4\r\n");
    RecordingFactory factory;
    // Storage, Input and Interface exist when the throw comes, so those three are deleted, newest
    // first. The application was never initialized, so no shutdown line appears.
    factory.failAt = "Graphics";
    EXPECT_EQ(thrownText([&] { Engine::createInstance(factory); }), "factory failed");
    EXPECT_EQ(Engine::getInstance(), nullptr);
    EXPECT_EQ(engineLog(), (Log{"make Storage", "make Input", "make Interface", "delete Interface",
                                "delete Input", "delete Storage"}));
    EXPECT_TRUE(RecordingStorage::logEndedWithShutdown);

    // A later start is a fresh engine.
    engineLog().clear();
    // The same factory now succeeds, which shows that the failed start left no half-made engine
    // for createInstance to return.
    factory.failAt.clear();
    EXPECT_NE(Engine::createInstance(factory), nullptr);
}

// A log that can't be kept doesn't stop the game: the start goes on and says why, on the
// debugger output, which is all that is left; a file another copy writes is never cut short.
TEST_F(EngineTest, ALogFileThatCantBeOpenedLeavesTheGamePlayingAndSaysWhy) {
    namespace fs = std::filesystem;
    // Here make spoils the run folder before the engine starts, and reason is the text expected
    // after the colon of the message.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
        bool asRootToo; // root writes into a read-only folder regardless
    };
    // Kept outside the lambda because a flock lock lasts as long as its descriptor is open: it has
    // to hold through the engine's start and end.
    int held = -1; // another copy's hold on the file
    const Case cases[] = {
        {"a read-only debug.txt",
         [] {
             writeFile("debug.txt", "old");
             fs::permissions("debug.txt", fs::perms::owner_read);
         },
         "Permission denied", true},
        {"a folder named debug.txt", [] { fs::create_directory("debug.txt"); }, "Is a directory",
         true},
        {"a read-only run folder",
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); },
         "Permission denied", false},
        {"another copy of the game writing debug.txt",
         [&held] {
             writeFile("debug.txt", "old");
             held = ::open("debug.txt", O_WRONLY);
             // The lock belongs to this opening of the file, so the engine's own opening conflicts
             // with it even within one process.
             ASSERT_EQ(::flock(held, LOCK_EX), 0);
         },
         "another copy of the game is writing it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRootToo && ::geteuid() == 0)
            continue;
        // Each case gets a folder of its own, so one case's debug.txt or permissions can't affect
        // the next.
        TempDir run;
        c.make();
        // Has to exist before the engine, as the message is written during the start.
        FakeDebugOutput debug;
        RecordingFactory factory;
        Engine* engine = Engine::createInstance(factory);
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(contains(debug.all, std::string("Couldn't open debug.txt for writing: ") +
                                            c.reason + "; the game plays without a log file\r\n"))
            << debug.all;
        EXPECT_FALSE(engineLog().empty()) << "the subsystems are made";
        // The logger must go on serving the debugger output after its file was refused.
        theLogger.print(2, "later line").println(2);
        EXPECT_TRUE(contains(debug.all, "later line\r\n"));
        Engine::destroyInstance();
        // Applies to the cases that put a file there beforehand. Its old text must survive, so
        // opening with truncation before asking for the lock would fail here.
        if (fs::is_regular_file("debug.txt")) {
            EXPECT_EQ(readFile("debug.txt"), "old");
        }
        if (held >= 0)
            ::close(held);
        // Reset so that a later case doesn't close the same descriptor number again.
        held = -1;
        engineLog().clear();
        // Entries can't be removed from a folder without write permission, so it is given back
        // before the temporary folder is cleaned up.
        fs::permissions(".", fs::perms::owner_all);
    }
}

// A full disk under the log: said once, after the line it cut short; the game goes on.
TEST_F(EngineTest, ALogFileOnAFullDiskIsLeftAloneAfterSayingWhyOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // /dev/full opens normally but fails writes with "No space left on device", so the trouble
    // begins with the first write rather than at the opening.
    std::filesystem::create_symlink("/dev/full", "debug.txt");
    writeFile("Quor.ini", "engine.loglevel = 4\r\n");
    FakeDebugOutput debug;
    RecordingFactory factory;
    ASSERT_NE(Engine::createInstance(factory), nullptr);
    // Built from three calls to show that the message about the disk doesn't split a line in the
    // making.
    theLogger.print(2, "first ").print(2, "line").println(2);
    theLogger.print(2, "second line").println(2);
    // Ended before the output is examined, so a repeat of the message during the ending would be
    // caught too.
    Engine::destroyInstance();
    const std::string said = "Couldn't write debug.txt: No space left on device; the log goes on "
                             "without it\r\n";
    const size_t at = debug.all.find(said);
    ASSERT_NE(at, std::string::npos) << debug.all;
    // Searching from one past the first match finds a second copy, if there is one.
    EXPECT_EQ(debug.all.find(said, at + 1), std::string::npos) << "said more than once";
    EXPECT_TRUE(at == 0 || debug.all[at - 1] == '\n') << "said inside a line";
    EXPECT_TRUE(contains(debug.all, "first line\r\n"));
    EXPECT_TRUE(contains(debug.all, "second line\r\n"));
}

// The second factory would log a "make" line for each subsystem, so a log with just the
// application's line proves it was never asked.
TEST_F(EngineTest, ASecondCreateInstanceReturnsTheEngineAndIgnoresItsFactory) {
    EmptyFactory first;
    RecordingFactory second;
    Engine* engine = Engine::createInstance(first);
    EXPECT_EQ(Engine::createInstance(second), engine);
    EXPECT_EQ(engineLog(), (Log{"initialize Application"}));
}

TEST_F(EngineTest, StartsWithTheSettingsOfQuorIni) {
    struct Case {
        const char* ini; // null: no file
        const char* seedLine;
        bool devMode;
    };
    // Hexadecimal and negative seeds are accepted, and 0x10 is logged as 16. The devmode value is
    // case-sensitive: TRUE leaves developer mode off.
    const Case cases[] = {
        {"engine.randseed = 0x10\r\nengine.loglevel = 4\r\nengine.devmode = true\r\n",
         "Using randseed=16\r\n", true},
        {"engine.randseed = -5\r\nengine.loglevel = 4\r\nengine.devmode = TRUE\r\n",
         "Using randseed=-5\r\n", false},
        {"engine.loglevel = 4\r\n", "Using randseed=1000000\r\n", false}, // the calendar time
        {nullptr, nullptr, false}, // log level 2: nothing at level 4 reaches the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no Quor.ini");
        // A start without Quor.ini leaves one behind, as the last row checks, so the file from an
        // earlier round must go first.
        std::filesystem::remove("Quor.ini");
        if (c.ini)
            writeFile("Quor.ini", c.ini);
        FakeClock clock; // calendar seconds 1000000
        EmptyFactory factory;
        Engine* engine = Engine::createInstance(factory);
        EXPECT_EQ(engine->isDevMode(), c.devMode);
        // Read while the engine is still running, so the start-up lines must already have reached
        // the file.
        std::string log = readFile("debug.txt");
        if (c.seedLine) {
            EXPECT_TRUE(contains(log, c.seedLine)) << log;
        } else {
            EXPECT_EQ(log, "");
            EXPECT_TRUE(std::filesystem::exists("Quor.ini"));
        }
        EXPECT_EQ(contains(log, "Engine is in developer mode\r\n"), c.devMode) << log;
        Engine::destroyInstance();
        // The logger outlives the engine, and the last row leaves it at level 2; it is put back
        // for the tests that follow.
        theLogger.setLevel(4);
    }
}

// The saving setters write through the storage subsystem; a factory that keeps no storage
// leaves them nowhere to write, never at the released start-up device.
TEST_F(EngineTest, SavedSettingsGoThroughTheStorageSubsystem) {
    {
        RecordingFactory factory;
        Engine* engine = Engine::createInstance(factory);
        engine->getSettings()->setIntAndSave("graphics.size.x", 640);
        EXPECT_TRUE(contains(readFile("Quor.ini"), "graphics.size.x = 640"))
            << readFile("Quor.ini");
        Engine::destroyInstance();
    }
    {
        EmptyFactory factory;
        Engine* engine = Engine::createInstance(factory);
        // Both blocks share one folder: the 640 saved above must still be in the file, which shows
        // that 320 was not written.
        engine->getSettings()->setIntAndSave("graphics.size.x", 320);
        EXPECT_TRUE(contains(readFile("Quor.ini"), "graphics.size.x = 640"));
        Engine::destroyInstance();
    }
}

TEST_F(EngineTest, SeedsTheGeneratorWithTheConfiguredSeed) {
    writeFile("Quor.ini", "engine.randseed = 0x10\r\n");
    Quor::srand(16);
    // A braced list is evaluated from left to right, so these are the first three numbers of seed
    // 16 in their order.
    int expected[3] = {Quor::rand(), Quor::rand(), Quor::rand()};
    // Moves the generator to another sequence, so a start that ignored the ini file couldn't pass
    // by luck. Passing also requires that the start draws no numbers after seeding.
    Quor::srand(1);
    EmptyFactory factory;
    Engine::createInstance(factory);
    for (int e : expected)
        EXPECT_EQ(Quor::rand(), e);
}

TEST_F(EngineTest, RunsEachFrameStepInItsOrder) {
    // Made before the engine, whose frame clock measures its first frame from its own making.
    FakeClock clock;
    RecordingFactory factory;
    Engine* engine = Engine::createInstance(factory);
    engineLog().clear();
    clock.now += 20;
    engine->update();
    engine->render();
    engine->postRender();
    // postUpdate comes twice in a frame: between rendering Geometry and Audio, and again after the
    // postRender calls. The 20 ms frame gives 0.020 s of game time and 1000 / 20 = 50 frames a
    // second.
    EXPECT_EQ(engineLog(),
              (Log{"advanceTime", "update Input", "update Interface", "update Geometry",
                   "preUpdate", "render Input", "render Interface", "check", "render Geometry",
                   "postUpdate", "render Audio", "render Graphics", "postRender Input",
                   "postRender Interface", "postRender Geometry", "postUpdate"}));
    EXPECT_FLOAT_EQ(engine->getApplication()->getClock().getTime(), 0.020f);
    EXPECT_FLOAT_EQ(engine->getFrameRate(), 50.0f);
}

TEST_F(EngineTest, AFailedCheckPassEndsTheFrameAndSetsTheQuitFlag) {
    FakeClock clock;
    RecordingFactory factory;
    Engine* engine = Engine::createInstance(factory);
    // Requested before the frame, so the check pass in render is what fails. Geometry, Audio and
    // Graphics are then not rendered and the first postUpdate is skipped, but postRender still
    // runs to its end.
    RecordingApplication::current()->requestQuit();
    engineLog().clear();
    engine->update();
    engine->render();
    EXPECT_TRUE(engine->isQuitting());
    engine->postRender();
    EXPECT_EQ(engineLog(),
              (Log{"advanceTime", "update Input", "update Interface", "update Geometry",
                   "preUpdate", "render Input", "render Interface", "check", "postRender Input",
                   "postRender Interface", "postRender Geometry", "postUpdate"}));

    // Once quitting, render draws nothing at all.
    engineLog().clear();
    engine->render();
    EXPECT_EQ(engineLog(), Log{});
}

TEST_F(EngineTest, TheFrameRateFollowsTheClampedFrameTimes) {
    struct Case {
        uint32_t gapMs;
        float fps;
    };
    // The rate is 1000 divided by the clamped delta: 0 ms counts as 1 and gives 1000, 2000 ms
    // counts as 100 and gives 10, and 16 ms gives 62.5.
    const Case cases[] = {{0, 1000.0f}, {2000, 10.0f}, {16, 62.5f}};
    for (const Case& c : cases) {
        FakeClock clock;
        EmptyFactory factory;
        Engine* engine = Engine::createInstance(factory);
        // No frame has been measured yet, so the rate is 0 rather than a division by zero.
        EXPECT_EQ(engine->getFrameRate(), 0.0f);
        clock.now += c.gapMs;
        engine->update();
        EXPECT_FLOAT_EQ(engine->getFrameRate(), c.fps) << c.gapMs << " ms";
        Engine::destroyInstance();
    }
}

TEST_F(EngineTest, FindsEntitiesOnlyWhileThereIsAnApplication) {
    EXPECT_EQ(Engine::getInstance(), nullptr);
    // Must come before createInstance, which would otherwise use the maker in force and build an
    // application.
    Engine::setApplicationMaker(nullptr);
    EmptyFactory factory;
    Engine* engine = Engine::createInstance(factory);
    EXPECT_EQ(engine->getApplication(), nullptr);
    // 0x10000 is the first id a registry hands out; with no application to ask, the answer must be
    // null.
    EXPECT_EQ(engine->findEntity(0x10000), nullptr);
    // Frames still run without one.
    engine->update();
    engine->render();
    engine->postRender();
    EXPECT_FALSE(engine->isQuitting());
}
