/*
 * Checks how Subject notifies its observers, newest first, and how it copes when they change the
 * list or end its life during a pass. Recorder logs each notification and may then run an action,
 * so the log shows the exact order in which detaching, attaching, nesting or deletion took effect.
 * Subject::destroy sends event 1 to the attached observers and then deletes the subject, while a
 * plain delete sends no event. Links are undone from both sides: a dying observer leaves its
 * subjects, and a dying subject lets go of its observers.
 */
#include "engine/std/Subject.h"
#include "engine/std/DeleteWatcher.h"
#include "engine/std/Observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Quor::Std::DeleteWatcher;
using Quor::Std::Observer;
using Quor::Std::Subject;

namespace {

using Log = std::vector<std::string>;

// Writes "<name><event>" for every notification and may act on it.
class Recorder : public Observer {
public:
    Recorder(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void notify(Subject* subject, int event) override {
        log_->push_back(name_ + std::to_string(event));
        if (action)
            action(subject, event);
    }
    std::function<void(Subject*, int)> action;

private:
    std::string name_;
    Log* log_;
};

// Observers A, B and C attached to a subject on the heap, in that order.
struct ThreeObservers : ::testing::Test {
    // Declared before the recorders because they keep its address.
    Log log;
    Recorder a{"A", &log}, b{"B", &log}, c{"C", &log};
    Subject* subject = new Subject;
    bool subjectAlive = true;

    ThreeObservers() {
        subject->attach(&a);
        subject->attach(&b);
        subject->attach(&c);
    }
    ~ThreeObservers() override {
        // A test whose subject goes away during the test clears the flag first; otherwise the
        // subject would be deleted twice.
        if (subjectAlive)
            delete subject;
    }
    Log pass(int event = 0) {
        log.clear();
        subject->notifyObservers(event);
        // Reads only the fixture's own log, so the result can be returned even if the subject was
        // destroyed during the pass.
        return log;
    }
};

} // namespace

TEST_F(ThreeObservers, NotifiesTheLastAttachedFirst) {
    EXPECT_EQ(pass(), (Log{"C0", "B0", "A0"}));
    EXPECT_EQ(pass(7), (Log{"C7", "B7", "A7"}));
}

TEST_F(ThreeObservers, ChangesDuringAPassNotifyEachAttachedObserverOnce) {
    Recorder d{"D", &log};
    Recorder* byName[] = {&a, &b, &c, &d};
    struct Case {
        const char* what;
        int actor, target; // indices into byName
        bool attachTarget;
        // An observer detached before its turn is skipped, and detaching one already notified must
        // neither skip nor repeat the rest. When C detaches A, the pass gives C0, B0. A newcomer
        // waits for the next pass, where it comes first: D0, C0, B0, A0.
        Log during, after;
    } cases[] = {
        {"C detaches A", 2, 0, false, {"C0", "B0"}, {"C0", "B0"}},
        {"C detaches B", 2, 1, false, {"C0", "A0"}, {"C0", "A0"}},
        {"C detaches itself", 2, 2, false, {"C0", "B0", "A0"}, {"B0", "A0"}},
        {"B detaches C", 1, 2, false, {"C0", "B0", "A0"}, {"B0", "A0"}},
        {"B detaches A", 1, 0, false, {"C0", "B0"}, {"C0", "B0"}},
        {"A detaches C", 0, 2, false, {"C0", "B0", "A0"}, {"B0", "A0"}},
        {"C attaches D", 2, 3, true, {"C0", "B0", "A0"}, {"D0", "C0", "B0", "A0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new subject per case restores the order A, B, C; the fixture's subject is never
        // notified here.
        Subject fresh;
        for (Recorder* r : {&a, &b, &c})
            fresh.attach(r);
        Recorder* actor = byName[k.actor];
        Recorder* target = byName[k.target];
        // Limits the action to one run, so the second pass shows the settled list instead of
        // changing it again.
        bool done = false;
        actor->action = [&](Subject* s, int) {
            if (done)
                return;
            done = true;
            if (k.attachTarget)
                s->attach(target);
            else
                s->detach(target);
        };
        log.clear();
        fresh.notifyObservers(0);
        EXPECT_EQ(log, k.during);
        log.clear();
        fresh.notifyObservers(0);
        EXPECT_EQ(log, k.after);
        // The action refers to locals of this iteration and must not outlive them.
        actor->action = nullptr;
    }
}

TEST_F(ThreeObservers, AnObserverThatDestroysTheSubjectEndsThePass) {
    b.action = [this](Subject* s, int event) {
        // B also hears event 1 from the destroy call below, so the check keeps it from reacting to
        // that too.
        if (event == 0) {
            subjectAlive = false;
            s->destroy();
        }
    };
    // A never hears the change; everyone hears the deletion, and nothing is left attached.
    EXPECT_EQ(pass(), (Log{"C0", "B0", "C1", "B1", "A1"}));
}

TEST_F(ThreeObservers, DeletingTheSubjectOutrightAlsoEndsThePass) {
    b.action = [this](Subject* s, int event) {
        if (event == 0) {
            subjectAlive = false;
            delete s;
        }
    };
    // A plain delete announces nothing, so the log simply stops after B, with no event 1 for
    // anyone.
    EXPECT_EQ(pass(), (Log{"C0", "B0"}));
}

TEST_F(ThreeObservers, ANestedPassAndTheOuterOneBothStopWhenTheSubjectGoes) {
    c.action = [](Subject* s, int event) {
        if (event == 0)
            s->notifyObservers(5);
    };
    b.action = [this](Subject* s, int event) {
        if (event == 5) {
            subjectAlive = false;
            s->destroy();
        }
    };
    // C starts pass 5 inside pass 0, and B destroys the subject during pass 5. The deletion event
    // then reaches C, B and A, after which neither pass may go on: A hears neither 5 nor 0.
    EXPECT_EQ(pass(), (Log{"C0", "C5", "B5", "C1", "B1", "A1"}));
}

TEST_F(ThreeObservers, DestroyCalledAgainDuringTheDeletionEventDeletesOnce) {
    // The second call arrives while event 1 is still being sent. It must neither send the event
    // again nor delete the subject a second time.
    a.action = [](Subject* s, int event) {
        if (event == 1)
            s->destroy();
    };
    subjectAlive = false;
    log.clear();
    subject->destroy();
    EXPECT_EQ(log, (Log{"C1", "B1", "A1"}));
}

TEST_F(ThreeObservers, AnObserverAttachedTwiceHearsTwiceAndDetachRemovesTheLaterOne) {
    subject->attach(&a);
    // The list is now A, B, C, A and is walked from its end. Detaching takes the entry nearest the
    // end, which brings back the order C, B, A.
    EXPECT_EQ(pass(), (Log{"A0", "C0", "B0", "A0"}));
    subject->detach(&a);
    EXPECT_EQ(pass(), (Log{"C0", "B0", "A0"}));
    subject->detach(&a);
    subject->detach(&a); // no longer attached: nothing changes
    EXPECT_EQ(pass(), (Log{"C0", "B0"}));
}

TEST_F(ThreeObservers, ADestroyedObserverIsGoneFromEverySubject) {
    Subject other;
    // X is attached twice to one subject and once to another, so its destructor has to remove
    // several entries from one list as well as reach both subjects.
    auto dying = std::make_unique<Recorder>("X", &log);
    subject->attach(dying.get());
    other.attach(dying.get());
    other.attach(&a);
    subject->attach(dying.get());
    dying.reset();
    EXPECT_EQ(pass(), (Log{"C0", "B0", "A0"}));
    log.clear();
    other.notifyObservers(0);
    EXPECT_EQ(log, (Log{"A0"}));
    Subject::detachFromAll(&a); // detaches A from both subjects
    EXPECT_EQ(pass(), (Log{"C0", "B0"}));
    Subject::detachFromAll(&a); // no entry left: nothing happens
}

TEST_F(ThreeObservers, ObserversOutlivingADestroyedSubjectDieCleanly) {
    auto late = std::make_unique<Recorder>("L", &log);
    subject->attach(late.get());
    subjectAlive = false;
    subject->destroy();
    late.reset(); // must not reach the freed subject
    Subject plain;
    auto watcher = std::make_unique<DeleteWatcher>();
    {
        auto doomed = std::make_unique<Subject>();
        doomed->attach(watcher.get());
        plain.attach(watcher.get());
    } // deleted without destroy: it still lets go of its observers
    EXPECT_FALSE(watcher->isDeleted());
    // The watcher's only remaining link is to plain; the entry for the deleted subject must be
    // gone by now, or the destructor would reach freed memory.
    watcher.reset();
    plain.notifyObservers(0);
}

TEST(DeleteWatcher, IsSetByTheDeletionEventOnly) {
    DeleteWatcher watcher;
    Subject* subject = new Subject;
    subject->attach(&watcher);
    subject->notifyObservers(0);
    // Ordinary events, 0 and 3 here, leave the watcher unset; event 1 from destroy sets it.
    subject->notifyObservers(3);
    EXPECT_FALSE(watcher.isDeleted());
    subject->destroy();
    EXPECT_TRUE(watcher.isDeleted());
}
