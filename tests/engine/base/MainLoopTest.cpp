/*
 * Runs runMainLoop against a fake host and a fake clock, so the messages, the time and the end of
 * each run are scripted. Tests post messages or set hooks, start the loop, and then read what it
 * left behind: counts of waits and peeks, recorded sleeps, and the words in engineLog(). The
 * window and the application both write to that one log, so its order shows how messages and frame
 * steps interleave. A run has to be given some way to quit before it starts, since the loop
 * returns only then.
 */
#include "engine/base/MainLoop.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHost.h"

#include "engine/platform/host/Events.h"

#include <gtest/gtest.h>

using namespace QuorTest;
namespace Host = Quor::Platform::Host;

namespace {

// A window that runs a scripted reaction to each of its messages.
struct ScriptedWindow : Host::MessageHandler {
    static constexpr Host::WindowId ID = 7;
    // The handler is registered for exactly the window's lifetime, so no message can be dispatched
    // to a destroyed one.
    ScriptedWindow() { Host::registerWindowHandler(ID, this); }
    ~ScriptedWindow() override { Host::unregisterWindowHandler(ID); }
    bool onMessage(const Host::Message& m) override {
        engineLog().push_back("message");
        // Calling an empty std::function throws, and most tests leave react unset.
        if (react)
            react(m);
        return true;
    }
    std::function<void(const Host::Message&)> react;
};

class MainLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = Engine::createInstance(factory);
        app = RecordingApplication::current();
        // Cleared last, so that nothing logged while the engine was created stands before the
        // words a test expects.
        engineLog().clear();
    }
    // Ends the loop in the check pass of the given frame.
    void quitInFrame(int frame) {
        // The hook runs after this method has returned, so frame is captured by value. The count
        // already includes the running pass: quitInFrame(1) ends the loop in the first check.
        app->onCheck = [this, frame] {
            if (app->checks == frame)
                app->requestQuit();
        };
    }

    FakeClock clock;
    FakeHost host;
    EmptyFactory factory;
    Engine* engine = nullptr;
    RecordingApplication* app = nullptr;
    // Declared last and so destroyed first: it unregisters while the host still exists.
    ScriptedWindow window;
};

} // namespace

TEST_F(MainLoopTest, ReturnsAtOnceWhenTheEngineIsAlreadyQuitting) {
    engine->quit();
    EXPECT_EQ(runMainLoop(0, nullptr), 0);
    EXPECT_EQ(host.waitCalls + host.peekCalls, 0);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(app->preUpdates, 0);
}

TEST_F(MainLoopTest, RunsOneFramePerPassAfterDrainingTheMessages) {
    quitInFrame(3);
    host.post(Host::Message::paint(ScriptedWindow::ID));
    host.post(Host::Message::paint(ScriptedWindow::ID));
    EXPECT_EQ(runMainLoop(0, nullptr), 0);
    EXPECT_EQ(app->checks, 3);
    EXPECT_EQ(host.waitCalls, 0);
    // Both paints are handled before time advances. A frame that goes on logs postUpdate twice;
    // one that quits in its check logs it once.
    Log expectedStart{"message", "message",    "advanceTime", "preUpdate",
                      "check",   "postUpdate", "postUpdate"};
    // Without this guard a short log would send the iterator below past its end.
    ASSERT_GE(engineLog().size(), expectedStart.size());
    EXPECT_EQ(Log(engineLog().begin(), engineLog().begin() + expectedStart.size()), expectedStart);
}

TEST_F(MainLoopTest, FramesShorterThanTheirShareRunAtTheCapAndALongOneIsNotFollowedByASleep) {
    // Every frame works 5 ms, but the tenth works 40 ms; sleeping moves the clock. A display
    // without a rate caps at 60.
    clock.advanceOnSleep = true;
    std::vector<uint32_t> starts;
    app->onCheck = [this, &starts] {
        // Noted before the work is added, so a gap between two starts is work plus sleep. The
        // tenth check fills starts[9], hence 40 ms up to starts[10].
        starts.push_back(clock.now);
        clock.now += app->checks == 10 ? 40 : 5;
        if (app->checks == 131)
            app->requestQuit();
    };
    runMainLoop(0, nullptr);
    ASSERT_EQ(starts.size(), 131u);
    // Each frame is due 1/60 s after the one before it began.
    for (size_t i = 1; i < 10; ++i)
        EXPECT_NEAR(double(starts[i] - starts[i - 1]), 1000.0 / 60.0, 1.0) << i;
    // The long frame is followed by the next at once.
    EXPECT_EQ(starts[10] - starts[9], 40u);
    // From there the rate settles at the cap: 120 frames in two seconds.
    EXPECT_NEAR(double(starts[130] - starts[10]), 2000.0, 1.0);
    // A period is 16.67 ms, so a whole-millisecond sleep is at most 17. The count covers the
    // sleeps of the whole run.
    size_t sleepsAfterLongFrame = 0;
    for (uint32_t ms : clock.sleeps)
        sleepsAfterLongFrame += ms > 17;
    EXPECT_EQ(sleepsAfterLongFrame, 0u);
}

TEST_F(MainLoopTest, WhilePausedBlocksForOneMessageAndDispatchesItOnlyWhenOneCame) {
    engine->setPaused(true);
    host.post(Host::Message::paint(ScriptedWindow::ID));
    host.onEmptyWait = [this] { engine->quit(); }; // the second wait finds nothing: 0
    EXPECT_EQ(runMainLoop(0, nullptr), 0);
    EXPECT_EQ(host.waitCalls, 2);
    // Still paused after the paint, the loop goes back to waiting without draining or drawing.
    EXPECT_EQ(host.peekCalls, 0);
    EXPECT_EQ(engineLog(), (Log{"message"}));
    EXPECT_EQ(app->preUpdates, 0);
}

TEST_F(MainLoopTest, AMessageThatUnpausesLetsTheSamePassDrainAndRunAFrame) {
    engine->setPaused(true);
    window.react = [this](const Host::Message& m) {
        if (m.type == Host::MessageType::Activate)
            engine->setPaused(false);
    };
    host.post(Host::Message::activate(ScriptedWindow::ID, true));
    host.post(Host::Message::paint(ScriptedWindow::ID));
    quitInFrame(1);
    runMainLoop(0, nullptr);
    // The paint behind the activation came from the drain, not from a second wait.
    EXPECT_EQ(host.waitCalls, 1);
    EXPECT_TRUE(clock.sleeps.empty()); // the first pass waits for no frame before it
    EXPECT_EQ(engineLog(),
              (Log{"message", "message", "advanceTime", "preUpdate", "check", "postUpdate"}));
}

TEST_F(MainLoopTest, AQuitDuringTheMessagesSkipsTheDrawingButNotPostRender) {
    window.react = [this](const Host::Message& m) {
        if (m.type == Host::MessageType::Close)
            engine->quit();
    };
    host.post(Host::Message::close(ScriptedWindow::ID));
    runMainLoop(0, nullptr);
    EXPECT_EQ(engineLog(), (Log{"message", "advanceTime", "preUpdate", "postUpdate"}));
}

TEST_F(MainLoopTest, ACloseThatNoWindowTakesStillEndsTheProgram) {
    host.post(Host::Message::close(Host::NO_WINDOW));
    runMainLoop(0, nullptr);
    EXPECT_TRUE(engine->isQuitting());
    EXPECT_EQ(app->checks, 0);
}

TEST_F(MainLoopTest, AFailedCheckPassEndsTheLoopAfterThatFrame) {
    quitInFrame(1);
    runMainLoop(0, nullptr);
    EXPECT_EQ(engineLog(), (Log{"advanceTime", "preUpdate", "check", "postUpdate"}));
    // One look at the empty queue means that no second pass began.
    EXPECT_EQ(host.peekCalls, 1);
}
