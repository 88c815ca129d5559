// The state machine's protocol: the owners' switching rule, the successor a directable state
// owns, the timer that hands over at its time or at a press, and the guards of the round
// states' base.
#include "game/entities/states/State.h"
#include "engine/input/MotionController.h"
#include "game/entities/level/Level.h"
#include "game/entities/states/DefaultGameState.h"
#include "game/entities/states/DirectableState.h"
#include "game/entities/states/InfoState.h"
#include "game/entities/states/TimerState.h"
#include "gamekit/interface/InfoDialog.h"

#include "tests/game/entities/GameFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuorTest;
using Vantor::Entities::DefaultGameState;
using Vantor::Entities::DirectableState;
using Vantor::Entities::Level;
using Vantor::Entities::Rules;
using Vantor::Entities::State;
using Vantor::Entities::TimerState;

namespace {

using Log = std::vector<std::string>;

// A state that writes what happens to it, and who is current while it enters.
class RecordingState : public State {
public:
    // Takes the current-state slot by reference, so enter() sees what the slot holds at the moment
    // of the call, not at construction. The log and the slot must both outlive the state.
    RecordingState(std::string name, Log& log, State*& current)
        : name_(std::move(name)), log_(log), current_(current) {}
    // Logging the deletion makes ownership visible: the entry appears exactly when whoever owns
    // the state frees it.
    ~RecordingState() override { log_.push_back("delete " + name_); }
    void enter() override {
        log_.push_back("enter " + name_ + (current_ == this ? " (current)" : " (not current)"));
    }
    void exit() override { log_.push_back("exit " + name_); }
    State* update() override { return this; }

private:
    std::string name_;
    Log& log_;
    State*& current_;
};

// A round state that writes its hooks and what it was handed.
class HookedState : public DefaultGameState {
public:
    // A null level makes the base constructor throw, so no object exists then and no hook can run.
    HookedState(Level* level, Log& log) : DefaultGameState(level), log_(log) {}
    // A null rules pointer is logged as "onEnter -", which lets a test tell a round with rules
    // from one whose rules have gone.
    void onEnter(Level&, Rules* rules) override { log_.push_back(rules ? "onEnter" : "onEnter -"); }
    void onExit(Level&, Rules*) override { log_.push_back("onExit"); }
    State* onUpdate(Level&, Rules*) override {
        log_.push_back("onUpdate");
        return this;
    }

private:
    Log& log_;
};

class StateMachine : public GameFixture {};

class StateMachineWithController : public GameFixture {
protected:
    StateMachineWithController() : GameFixture(true) {}
};

} // namespace

// Runs State::install on a bare pointer, with no level around it, and reads the order of calls
// from the log. The slot must already hold the new state when its enter() runs, and the old one
// may be freed only after that.
TEST(SwitchingRule, TheNewStateIsCurrentBeforeTheOldExitsAndTheOldGoesLast) {
    struct Case {
        const char* what;
        bool startWithOld;
        // Needs startWithOld as well, since without an old state this would just install null.
        bool newIsOld; // install the current state again
        bool newIsNull;
        Log expected;
    };
    const Case cases[] = {
        {"first state", false, false, false, {"enter new (current)"}},
        {"a new state", true, false, false, {"exit old", "enter new (current)", "delete old"}},
        {"the same state again", true, true, false, {}},
        {"none", true, false, true, {"exit old", "delete old"}},
        {"none to none", false, false, true, {}},
    };
    for (const Case& c : cases) {
        Log log;
        State* current = nullptr;
        // The old state is put in the slot by hand, not installed, so no "enter old" appears in
        // the expected logs.
        auto* old = c.startWithOld ? new RecordingState("old", log, current) : nullptr;
        current = old;
        State* next = c.newIsOld    ? old
                      : c.newIsNull ? nullptr
                                    : new RecordingState("new", log, current);
        EXPECT_EQ(State::install(current, next), next) << c.what;
        EXPECT_EQ(current, next) << c.what;
        // Compared before the delete below, which would add an entry of its own.
        EXPECT_EQ(log, c.expected) << c.what;
        // Whatever is in the slot is still owned by the test. Deleting null does nothing, so the
        // two cases that end with no state need no branch.
        delete current;
    }
}

TEST(DirectableStateTest, OwnsItsSuccessorUntilItHandsItOver) {
    Log log;
    State* current = nullptr;
    { DirectableState holding(new RecordingState("kept", log, current)); }
    // The successor is freed with its holder although it was never entered, so neither an enter
    // nor an exit is logged.
    EXPECT_EQ(log, Log{"delete kept"});

    log.clear();
    auto* next = new RecordingState("given", log, current);
    {
        DirectableState giving(next);
        EXPECT_EQ(giving.update(), &giving);
        // Releasing gives up ownership and empties the holder, so a second call finds null.
        // Without that, both the holder and the receiver would delete the successor.
        EXPECT_EQ(giving.releaseNext(), next);
        EXPECT_EQ(giving.releaseNext(), nullptr);
    }
    // The holder is gone by now, and an empty log shows that it left the released state alone.
    EXPECT_TRUE(log.empty());
    delete next;
}

TEST_F(StateMachine, ATimerHandsOverOnceItsTimeHasRunOnTheApplicationsClock) {
    Log log;
    State* current = nullptr;
    auto* next = new RecordingState("next", log, current);
    // The timer owns next until it returns it from update(). From then on the test has to delete
    // it.
    TimerState timer(0.5f, next);
    EXPECT_TRUE(timer.isSkippable());

    // The game's pause does not hold it: only the application's step counts.
    app->getClock().step = 0.25f;
    Vantor::Entities::Game& game = newGame(1);
    game.getClock().setTimeScale(0.0f);
    State* result = nullptr;
    frame([&] { result = timer.update(); });
    // Returning itself is how a state says that it stays current.
    EXPECT_EQ(result, &timer);
    EXPECT_FLOAT_EQ(timer.getElapsed(), 0.25f);
    // Two steps of 0.25 make 0.5, which floats hold exactly, so this checks that reaching the
    // duration is enough and that it need not be exceeded.
    frame([&] { result = timer.update(); }); // exactly the duration
    EXPECT_EQ(result, next);
    EXPECT_EQ(timer.getNext(), nullptr);
    delete next;
}

TEST_F(StateMachine, ATimerIsSkippedOnlyInTheFrameOfAPress) {
    struct Case {
        const char* what;
        int button; // -1: the ENTER key
    };
    const Case cases[] = {{"left button", 0}, {"right button", 1}, {"ENTER", -1}};
    // The few frames of 0.01 in each case stay far below the 5 seconds, so a handover can come
    // only from the press.
    app->getClock().step = 0.01f;
    for (const Case& c : cases) {
        Log log;
        State* current = nullptr;
        auto* next = new RecordingState("next", log, current);
        TimerState timer(5.0f, next);
        // Sets the input to a held or released level. Turning a change of level into a press is
        // left to the input code that runs in frame().
        const auto press = [&](bool down) {
            if (c.button < 0)
                host.setKey(0x0D, down);
            else
                host.buttons[c.button] = down;
        };
        State* result = nullptr;
        // A frame with nothing down comes first, so that the following one sees a change from up
        // to down.
        frame([&] { result = timer.update(); });
        EXPECT_EQ(result, &timer) << c.what;
        press(true);
        frame([&] { result = timer.update(); });
        EXPECT_EQ(result, next) << c.what << ": the frame of the press";
        // Held down, the next frame sees no press: a second timer stays.
        TimerState second(5.0f, nullptr);
        // With a null successor a skip would return null, so getting the timer itself back proves
        // that the held button did not count.
        frame([&] { result = second.update(); });
        EXPECT_EQ(result, &second) << c.what << ": held";
        press(false);
        // An empty frame lets the input see the release, so the next case starts with nothing
        // held.
        frame([&] {});
        delete next;
    }
    // The middle button moves nothing on.
    TimerState timer(5.0f, nullptr);
    host.buttons[2] = true;
    State* result = nullptr;
    frame([&] { result = timer.update(); });
    EXPECT_EQ(result, &timer);
    host.buttons[2] = false;
}

TEST_F(StateMachine, ATimerIsSkippedByATapBetweenTwoFrames) {
    app->getClock().step = 0.01f;
    for (int button : {0, 1, -1}) {
        // The null successor leaves nothing to delete, and a handover still shows because null
        // differs from the timer's address.
        TimerState timer(5.0f, nullptr);
        State* result = nullptr;
        frame([&] { result = timer.update(); });
        // The timer must still be waiting before the tap, or the check after it would prove
        // nothing.
        ASSERT_EQ(result, &timer);
        if (button < 0)
            host.tapKey(0x0D);
        else
            host.tapButton(button);
        frame([&] { result = timer.update(); });
        EXPECT_NE(result, &timer) << "button " << button << " (-1: ENTER)";
        frame([] {});
    }
}

TEST_F(StateMachineWithController, AControllerButtonSkipsATimer) {
    ASSERT_TRUE(input().hasMotionController());
    Log log;
    State* current = nullptr;
    auto* next = new RecordingState("next", log, current);
    TimerState timer(5.0f, next);
    app->getClock().step = 0.01f;
    State* result = nullptr;
    frame([&] { result = timer.update(); });
    EXPECT_EQ(result, &timer);
    // The button goes down between two frames, after the timer has been seen to wait with it up.
    joysticks.devices[0].state.buttons[1] = 0x80;
    frame([&] { result = timer.update(); });
    EXPECT_EQ(result, next);
    delete next;
}

TEST_F(StateMachine, ARoundStateRefusesEveryStepOutOfOrder) {
    Log log;
    const std::string bad = "Bad state management!";
    // Construction itself is refused without a level, and the log stays untouched.
    EXPECT_EQ(QuorTest::thrownText([&] { HookedState(nullptr, log); }), bad);

    Level& level = load("Levels/Meadow.xml");
    {
        HookedState state(&level, log);
        EXPECT_EQ(QuorTest::thrownText([&] { state.update(); }), bad) << "update before enter";
        EXPECT_EQ(QuorTest::thrownText([&] { state.exit(); }), bad) << "exit before enter";
        state.enter();
        // The refused second enter leaves the state entered, so the update after it still works.
        EXPECT_EQ(QuorTest::thrownText([&] { state.enter(); }), bad) << "enter twice";
        EXPECT_EQ(state.update(), &state);
        state.exit();
        EXPECT_EQ(QuorTest::thrownText([&] { state.exit(); }), bad) << "exit twice";
        // Four steps were refused, yet the log holds only the three accepted ones: the order is
        // checked before a hook is called.
        EXPECT_EQ(log, (Log{"onEnter", "onUpdate", "onExit"}));
    }

    // Deleted while entered, it logs the fault at level 2 and the program goes on.
    QuorTest::LogCapture capture(2);
    // Made on the heap so that it can be deleted without an exit. A destructor that let an
    // exception out would end the program, so this fault is logged where the others are thrown.
    auto* entered = new HookedState(&level, log);
    entered->enter();
    delete entered;
    EXPECT_TRUE(capture.hasLine("Bad state management!")) << capture.text;

    // The hooks get no rules once the rules entity has gone.
    log.clear();
    // The level is detached first so that it outlives the rules. The state below still needs it,
    // and the test destroys it by hand at the end.
    rules.get()->removeChild(&level);
    rules.destroy();
    HookedState alone(&level, log);
    alone.enter();
    alone.exit();
    EXPECT_EQ(log, (Log{"onEnter -", "onExit"}));
    level.destroy();
}

TEST_F(StateMachine, AnInformationStateForgetsADialogEndedBeforeIt) {
    auto* state = new Vantor::Entities::InfoState(nullptr, "text", "title", 1.0f, nullptr);
    QuorGK::Interface::InfoDialog* dialog = state->getDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitle(), "title");
    EXPECT_EQ(dialog->getLines(), std::vector<std::string>{"text"});
    EXPECT_TRUE(dialog->isAutoUpdate());
    dialog->destroy();
    // The state must notice that its dialog has gone and answer null, not a pointer to a destroyed
    // object.
    EXPECT_EQ(state->getDialog(), nullptr);
    delete state; // destroys no dialog a second time
}
