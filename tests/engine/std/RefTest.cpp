/*
 * Checks the counting rules of the intrusive holder Ref. Constructing a Ref from a raw pointer
 * adopts the reference the new object starts with, whereas assigning a raw pointer adds one.
 * Copies and base-class holders share the count inside the object, and the last release destroys
 * it. Probe counts destructions through a caller's int, and Watched records whether its holder was
 * already empty when it died.
 */
#include "engine/std/Ref.h"

#include <gtest/gtest.h>

using Quor::Std::Ref;
using Quor::Std::ReferencedObjectImpl;

namespace {

// Counts its destructions; a virtual base like every shared engine object.
class Probe : public virtual ReferencedObjectImpl {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

class DerivedProbe : public Probe {
public:
    using Probe::Probe;
};

// Sees, while it is destroyed, whether the holder that released it still points at it.
class Watched : public virtual ReferencedObjectImpl {
public:
    explicit Watched(Ref<Watched>* holder, bool* heldWhileDying)
        : holder_(holder), heldWhileDying_(heldWhileDying) {}
    // Reads the holder during destruction, so both the holder and the flag must outlive this
    // object.
    ~Watched() override { *heldWhileDying_ = holder_->get() != nullptr; }

private:
    Ref<Watched>* holder_;
    bool* heldWhileDying_;
};

} // namespace

TEST(Ref, AdoptsCopiesAndDestroysExactlyOnce) {
    int destroyed = 0;
    {
        Ref<Probe> a(new Probe(&destroyed));
        EXPECT_EQ(a->getRefCount(), 1u);
        {
            Ref<Probe> b(a);
            EXPECT_EQ(a->getRefCount(), 2u);
            Ref<Probe> c;
            c = b;
            EXPECT_EQ(a->getRefCount(), 3u);
            // A move hands over the reference: c becomes empty and the count stays at 3 for a, b
            // and moved.
            Ref<Probe> moved(std::move(c));
            EXPECT_FALSE(c);
            EXPECT_EQ(a->getRefCount(), 3u);
        }
        EXPECT_EQ(a->getRefCount(), 1u);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, AssigningTheHeldObjectKeepsItAliveWithTheSameCount) {
    int destroyed = 0;
    Ref<Probe> a(new Probe(&destroyed));
    const Ref<Probe>& self = a;
    // Releasing the old object before taking the new reference would drop the count from 1 to 0
    // and destroy the very object being assigned.
    a = self;
    EXPECT_EQ(a->getRefCount(), 1u);
    a = a.get();
    EXPECT_EQ(a->getRefCount(), 1u);
    EXPECT_EQ(destroyed, 0);
}

TEST(Ref, AssignmentFromAPointerAddsAReferenceAndReleasesTheOldObject) {
    int destroyedOld = 0, destroyedNew = 0;
    Probe* fresh = new Probe(&destroyedNew);
    {
        Ref<Probe> r(new Probe(&destroyedOld));
        // The count becomes 2: one reference from the creation of fresh, still owned by the test,
        // and one added by r. The test must therefore release its own at the end.
        r = fresh;
        EXPECT_EQ(destroyedOld, 1);
        EXPECT_EQ(fresh->getRefCount(), 2u);
    }
    EXPECT_EQ(destroyedNew, 0);
    fresh->release();
    EXPECT_EQ(destroyedNew, 1);
}

TEST(Ref, ConvertsToABaseHolderSharingTheCount) {
    int destroyed = 0;
    Ref<DerivedProbe> derived(new DerivedProbe(&destroyed));
    Ref<Probe> base(derived);
    EXPECT_EQ(base->getRefCount(), 2u);
    EXPECT_TRUE(base == derived);
    derived.reset();
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, ResetAndDestructionEmptyTheHolderBeforeTheObjectGoes) {
    bool heldWhileDying = true;
    Ref<Watched> holder;
    // The holder has to exist first because the object stores its address. The temporary Ref
    // adopts the new object, so the count ends at 1 and a single reset destroys it.
    holder = Ref<Watched>(new Watched(&holder, &heldWhileDying));
    holder.reset();
    EXPECT_FALSE(heldWhileDying);

    heldWhileDying = true;
    holder = Ref<Watched>(new Watched(&holder, &heldWhileDying));
    holder = nullptr;
    EXPECT_FALSE(heldWhileDying);
}
