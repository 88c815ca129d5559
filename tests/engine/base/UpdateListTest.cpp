/*
 * Drives an update list, and a subsystem built on one, with probes that write their steps and
 * their own deletion into a shared log. Comparing that log with an exact sequence checks order,
 * ownership and the moment of deletion in one go. Probes on the stack are added with false and
 * probes made with new are added with true, since only the latter may be deleted by the list.
 */
#include "engine/base/UpdateList.h"
#include "engine/base/Subsystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::Base::Subsystem;
using Quor::Base::UpdateList;

namespace {

// Records each step it takes, and its own deletion, into a shared log.
struct Probe : Quor::Base::Updatable {
    // The log is kept by reference and written to by the destructor, so it must outlive the probe:
    // the tests declare it first.
    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    ~Probe() override { log.push_back("~" + name); }
    void update() override { log.push_back("u" + name); }
    void render() override { log.push_back("r" + name); }
    void postRender() override { log.push_back("p" + name); }
    std::string name;
    std::vector<std::string>& log;
};

using Log = std::vector<std::string>;

} // namespace

TEST(UpdateList, StepsMembersInOrderAndRemoveKeepsTheRestInOrder) {
    Log log;
    Probe a("A", log), b("B", log), c("C", log);
    UpdateList list;
    list.add(&a, false);
    list.add(&b, false);
    list.add(&c, false);
    list.update();
    list.render();
    list.postRender();
    EXPECT_EQ(log, (Log{"uA", "uB", "uC", "rA", "rB", "rC", "pA", "pB", "pC"}));

    log.clear();
    EXPECT_FALSE(list.remove(&b)); // not owned
    list.update();
    EXPECT_EQ(log, (Log{"uA", "uC"}));
}

TEST(UpdateList, ADuplicateIsSteppedTwiceAndRemoveTakesOnlyTheFirstEntry) {
    Log log;
    Probe a("A", log), b("B", log);
    UpdateList list;
    list.add(&a, false);
    list.add(&b, false);
    list.add(&a, false);
    list.update();
    EXPECT_EQ(log, (Log{"uA", "uB", "uA"}));
    log.clear();
    // Of the entries A, B, A the front one goes, which leaves B, A; taking the last one instead
    // would log uA, uB.
    list.remove(&a);
    list.update();
    EXPECT_EQ(log, (Log{"uB", "uA"}));
}

TEST(UpdateList, RemoveAnswersTheOwnedFlagAndHandsTheMemberBack) {
    Log log;
    Probe outside("X", log);
    auto* owned = new Probe("O", log);
    UpdateList list;
    list.add(owned, true);
    EXPECT_FALSE(list.remove(&outside));
    EXPECT_TRUE(list.remove(owned));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(log.empty()); // removing deletes nothing
    delete owned;
}

TEST(UpdateList, DestructionDeletesOnlyOwnedMembersInListOrder) {
    Log log;
    Probe kept("K", log);
    {
        // The inner scope ends the list while the log can still be read. K is destroyed only after
        // the comparison, so ~K would appear here only if the list had deleted it.
        UpdateList list;
        list.add(new Probe("1", log), true);
        list.add(&kept, false);
        list.add(new Probe("2", log), true);
    }
    EXPECT_EQ(log, (Log{"~1", "~2"}));
}

TEST(Subsystem, ForwardsEveryStepToItsListAndOwnsWhatItWasGiven) {
    Log log;
    {
        Subsystem empty("Empty");
        empty.update(); // nothing to step
        empty.render();
        empty.postRender();
    }
    {
        Subsystem s("Input Subsystem");
        EXPECT_EQ(s.getName(), "Input Subsystem");
        s.getUpdateList().add(new Probe("M", log), true);
        s.update();
        s.render();
        s.postRender();
    }
    EXPECT_EQ(log, (Log{"uM", "rM", "pM", "~M"}));
}
