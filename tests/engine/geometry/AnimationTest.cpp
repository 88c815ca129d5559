/*
 * Follows keyframe tracks from their collection in a TrackSet to the poses an animation computes
 * from them. A TrackSet has room for a position and a rotation track per slot; building the
 * animation takes them out and sorts them into none, constant and track. Evaluating then writes
 * into a pose supplied by the caller, with the rest pose standing in where a node has no keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "engine/geometry/ConstructAnimation.h"

using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Geometry::Construct;
using Anim = Construct::IndependentTrackAnimation;

namespace {

TQuaternion aboutZ(float degrees) { return TQuaternion::fromAxisAngle(degrees, Vector3f(0, 0, 1)); }

// Starts from a fresh pose, so nothing from an earlier evaluation can show in the result. Tests
// that depend on earlier contents of the pose call animation.evaluate directly.
Construct::Pose evaluate(const Anim& animation, float time, const Construct::Pose& rest) {
    Construct::Pose pose(rest.size());
    animation.evaluate(pose, time, rest);
    return pose;
}

} // namespace

TEST(TrackSet, FrameRangeShiftsEveryKeyUnsignedAndSetsTheLength) {
    Construct::TrackSet set(2);
    for (uint32_t frame : {10u, 25u, 40u, 5u})
        set.getPositionTrack(0).push_back({frame, Vector3f()});
    set.getRotationTrack(1).push_back({12, TQuaternion()});
    // The start is subtracted from each key and from the end: 25 becomes 15, and the length is 40
    // - 10 = 30. Nothing is clamped, so the key at 5 wraps to 2^32 - 5.
    set.setFrameRange(10, 40);
    const auto& keys = set.getPositionTrack(0);
    EXPECT_EQ(keys[0].frame, 0u);
    EXPECT_EQ(keys[1].frame, 15u);
    EXPECT_EQ(keys[2].frame, 30u);
    EXPECT_EQ(keys[3].frame, 0xFFFFFFFBu) << "a key before the start wraps";
    EXPECT_EQ(set.getRotationTrack(1)[0].frame, 2u);
    EXPECT_EQ(set.getLength(), 30u);
}

TEST(TrackSet, InsertSlotMovesLaterSlotsUpAndChecksItsPosition) {
    // Each slot's key carries the slot's own number as its frame, which shows afterwards where the
    // slot has gone.
    Construct::TrackSet set(4);
    for (uint32_t slot = 0; slot < 4; ++slot)
        set.getPositionTrack(slot).push_back({slot, Vector3f()});
    set.insertSlot(2);
    ASSERT_EQ(set.getSlotCount(), 5u);
    EXPECT_EQ(set.takePositionTrack(2), nullptr);
    EXPECT_EQ(set.takeRotationTrack(2), nullptr);
    EXPECT_EQ(set.getPositionTrack(3)[0].frame, 2u);
    EXPECT_EQ(set.getPositionTrack(4)[0].frame, 3u);
    // Inserting at the slot count is allowed and appends; one position further, as with 7 for six
    // slots, throws and leaves the count as it was.
    set.insertSlot(5);
    EXPECT_EQ(set.getSlotCount(), 6u);
    EXPECT_THROW(set.insertSlot(7), std::out_of_range);
    EXPECT_THROW(set.getPositionTrack(6), std::out_of_range);
    EXPECT_EQ(set.getSlotCount(), 6u);
}

TEST(IndependentTrackAnimation, TakesTheTracksAndSortsThemByKind) {
    Construct::TrackSet set(4);
    set.getPositionTrack(1).push_back({0, Vector3f(1, 2, 3)});
    set.getPositionTrack(2).push_back({0, Vector3f()});
    set.getPositionTrack(2).push_back({5, Vector3f()});
    set.getPositionTrack(3); // made, but no key
    set.getRotationTrack(0).push_back({0, aboutZ(30)});
    set.setFrameRange(0, 12);
    Anim animation(set);
    using K = Anim::Kind;
    // The number of keys decides, not their values: slot 2 is a track although its two keys are
    // equal, and slot 3 counts as none because its track has no key.
    const K position[] = {K::NONE, K::CONSTANT, K::TRACK, K::NONE};
    const K rotation[] = {K::CONSTANT, K::NONE, K::NONE, K::NONE};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(animation.getPositionKind(i), position[i]) << i;
        EXPECT_EQ(animation.getRotationKind(i), rotation[i]) << i;
        EXPECT_EQ(set.takePositionTrack(i), nullptr) << "the set is emptied";
    }
    EXPECT_EQ(animation.getLength(), 12u);
}

TEST(IndependentTrackAnimation, PositionTrackInterpolatesBetweenItsKeysAndHoldsTheEnds) {
    Construct::TrackSet set(1);
    auto& track = set.getPositionTrack(0);
    track.push_back({0, Vector3f(0, 0, 0)});
    track.push_back({10, Vector3f(10, 0, 0)});
    track.push_back({14, Vector3f(10, 4, 0)});
    // Sharing frame 14 with the key before makes a jump at the track's end: at 12 the position is
    // still halfway to (10, 4, 0), and from 14 on it is (0, 0, 8).
    track.push_back({14, Vector3f(0, 0, 8)});
    Anim animation(set);
    const Construct::Pose rest(1);
    // The flag tells whether the pose has a translation, which a zero position doesn't set. A NaN
    // time is expected to end on the last key.
    struct Case {
        float time;
        Vector3f expected;
        bool flag;
    } cases[] = {
        {5, Vector3f(5, 0, 0), true},         {-1, Vector3f(0, 0, 0), false},
        {0, Vector3f(0, 0, 0), false},        {12, Vector3f(10, 2, 0), true},
        {14, Vector3f(0, 0, 8), true},        {20, Vector3f(0, 0, 8), true},
        {0.25f, Vector3f(0.25f, 0, 0), true}, {NAN, Vector3f(0, 0, 8), true},
    };
    for (const Case& c : cases) {
        const Construct::Pose pose = evaluate(animation, c.time, rest);
        EXPECT_EQ(pose[0].hasTranslation(), c.flag) << c.time;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pose[0].getTranslation()[k], c.expected[k], 1e-5f) << c.time;
    }
}

// Here the shared frame is also the start of the track, where the first key holds; at the end of a
// track, as in the test above, the last one wins.
TEST(IndependentTrackAnimation, KeysOfOneFrameGiveTheFirstAtItAndTheLastAfterIt) {
    Construct::TrackSet set(1);
    set.getPositionTrack(0).push_back({4, Vector3f(1, 0, 0)});
    set.getPositionTrack(0).push_back({4, Vector3f(2, 0, 0)});
    Anim animation(set);
    const Construct::Pose rest(1);
    EXPECT_EQ(evaluate(animation, 4, rest)[0].getTranslation()[0], 1.0f);
    EXPECT_EQ(evaluate(animation, 5, rest)[0].getTranslation()[0], 2.0f);
}

TEST(IndependentTrackAnimation, RotationTrackSlerpsAndKeepsTheScale) {
    Construct::TrackSet set(1);
    set.getRotationTrack(0).push_back({0, aboutZ(0)});
    set.getRotationTrack(0).push_back({10, aboutZ(90)});
    Anim animation(set);
    const Construct::Pose rest(1);
    Construct::Pose pose(1);
    // The scale is set beforehand because evaluating must replace the rotation alone and leave the
    // rest of the node's transform standing.
    pose[0].setScale(2.0f);
    animation.evaluate(pose, 5, rest);
    const TQuaternion expected = aboutZ(45);
    const TQuaternion& r = pose[0].getRotation();
    EXPECT_NEAR(r.w, expected.w, 1e-6f);
    EXPECT_NEAR(r.z, expected.z, 1e-6f);
    EXPECT_EQ(pose[0].getScale(), 2.0f);
    // The same pose is used again on purpose: the call before left a rotation in it, so there is a
    // flag to clear.
    animation.evaluate(pose, 0, rest);
    EXPECT_FALSE(pose[0].hasRotation()) << "the identity key clears the flag";
}

TEST(IndependentTrackAnimation, UnanimatedNodesTakeTheRestTransformAndConstantsTheirKey) {
    Construct::TrackSet set(3);
    set.getPositionTrack(1).push_back({7, Vector3f(0, 0, 0)});
    set.getRotationTrack(1).push_back({7, aboutZ(20)});
    set.getPositionTrack(2); // an empty track animates nothing
    Anim animation(set);
    Construct::Pose rest(3);
    for (Transform& t : rest) {
        t.setTranslation(Vector3f(1, 2, 3));
        t.setRotation(aboutZ(60));
    }
    Construct::Pose pose(3);
    // Gives node 1 a translation that its zero constant has to clear. The rest pose's (1, 2, 3)
    // would show if the constant were mistaken for a missing track.
    pose[1].setTranslation(Vector3f(9, 9, 9));
    // Time 3 lies before the constants' frame 7, yet they apply: a single key holds at any time.
    animation.evaluate(pose, 3, rest);
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(pose[i].getTranslation(), rest[i].getTranslation()) << i;
        EXPECT_EQ(pose[i].getRotation(), rest[i].getRotation()) << i;
    }
    EXPECT_FALSE(pose[1].hasTranslation()) << "a zero constant clears the flag";
    EXPECT_EQ(pose[1].getRotation(), aboutZ(20));
    // A pose with fewer nodes than the animation is refused by an exception instead of being
    // written past its end.
    Construct::Pose shortPose(2);
    EXPECT_THROW(animation.evaluate(shortPose, 0, rest), std::out_of_range);
}
