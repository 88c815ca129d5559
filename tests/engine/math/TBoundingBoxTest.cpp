/*
 * Pins down the rules of axis-aligned boxes whose corners count only while a valid flag is set.
 * Construction checks the corners and sets the flag, include and merge grow the box, and the
 * queries treat an invalid box as empty. Clipping is tested hardest: outcodes say which faces a
 * point lies beyond, clipSegment moves the end points in place and returns what it moved, and a
 * table of worked segments is backed by random ones compared with an independent calculation.
 * Boundaries differ by query: contains leaves out the maximum faces, while intersects, outcodes
 * and clipping include them.
 */
#include "engine/math/TBoundingBox.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using Quor::BoundingBox2f;
using Quor::BoundingBox2i;
using Quor::BoundingBox3f;
using Quor::ClipResult;
using Quor::Vector2f;
using Quor::Vector2i;
using Quor::Vector3f;

namespace {

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

const BoundingBox3f unitBox() { return BoundingBox3f(Vector3f(0, 0, 0), Vector3f(1, 1, 1)); }

const char* nameOf(const ClipResult& r) {
    if (r == ClipResult::OUTSIDE)
        return "outside";
    if (r == ClipResult::INSIDE)
        return "inside";
    if (r == ClipResult::START_MOVED)
        return "start moved";
    if (r == ClipResult::END_MOVED)
        return "end moved";
    if (r == ClipResult::BOTH_MOVED)
        return "both moved";
    return "?";
}

} // namespace

TEST(TBoundingBox, ValidationAndContainment) {
    EXPECT_FALSE(BoundingBox3f().valid);
    // A single point is a valid box, since the corners may be equal; one inverted axis, as in the
    // next check, is enough to spoil it.
    EXPECT_TRUE(BoundingBox3f(Vector3f(1, 1, 1), Vector3f(1, 1, 1)).valid);
    EXPECT_FALSE(BoundingBox3f(Vector3f(0, 2, 0), Vector3f(1, 1, 1)).valid);
    EXPECT_FALSE(BoundingBox3f(Vector3f(0, NOT_A_NUMBER, 0), Vector3f(1, 1, 1)).valid);
    EXPECT_FALSE(BoundingBox2f(Vector2f(0, 0), Vector2f(NOT_A_NUMBER, 1)).valid);
    EXPECT_FALSE(BoundingBox2i(Vector2i(5, 0), Vector2i(4, 9)).valid);
    BoundingBox2i r(Vector2i(5, 0), Vector2i(4, 9));
    // Writing a corner does not touch the flag, so validate has to run before the box is used
    // again; here x becomes 5 to 5.
    r.max = Vector2i(5, 9);
    EXPECT_TRUE(r.validate());

    struct Case {
        Vector2f p;
        bool inside;
    };
    // Half-open on each axis: the minimum corner (0, 0) is in, but a point with x or y at 1 is
    // out, so boxes sharing an edge do not both claim it.
    const Case cases[] = {
        {{0, 0}, true},
        {{0.5f, 0.5f}, true},
        {{2, 1}, false},
        {{1, 0.5f}, false},
        {{0.5f, 1}, false},
        {{-0.1f, 0.5f}, false},
        {{NOT_A_NUMBER, 0.5f}, false},
    };
    const BoundingBox2f box(Vector2f(0, 0), Vector2f(1, 1));
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p[0] << "," << c.p[1];
    EXPECT_FALSE(BoundingBox2f().contains(Vector2f(0, 0)));
}

TEST(TBoundingBox, IncludeAndMergeKeepTheValidFlag) {
    BoundingBox3f box;
    // The first point replaces both corners, because the box is still invalid and its corners hold
    // nothing to grow from.
    box.include(Vector3f(1, 2, 3));
    EXPECT_TRUE(box.valid);
    EXPECT_EQ(box.min, Vector3f(1, 2, 3));
    EXPECT_EQ(box.max, Vector3f(1, 2, 3));
    box.include(Vector3f(0, 5, 3));
    box.include(Vector3f(2, -1, 4));
    EXPECT_EQ(box.min, Vector3f(0, -1, 3));
    EXPECT_EQ(box.max, Vector3f(2, 5, 4));

    const BoundingBox3f before = box;
    box.merge(BoundingBox3f()); // an invalid other changes nothing
    EXPECT_EQ(box.min, before.min);
    EXPECT_EQ(box.max, before.max);
    EXPECT_TRUE(box.valid);

    BoundingBox3f empty;
    empty.min = Vector3f(-100, -100, -100); // corners of an invalid box mean nothing
    // If the stale corners took part, min would stay at -100 on each axis.
    empty.merge(box);
    EXPECT_TRUE(empty.valid);
    EXPECT_EQ(empty.min, box.min);
    EXPECT_EQ(empty.max, box.max);

    BoundingBox3f both;
    both.merge(BoundingBox3f());
    EXPECT_FALSE(both.valid);

    // Each axis and side is settled alone: only y at the minimum (-1 to -3) and z at the maximum
    // (4 to 9) grow.
    box.merge(BoundingBox3f(Vector3f(1, -3, 3.5f), Vector3f(1.5f, 0, 9)));
    EXPECT_EQ(box.min, Vector3f(0, -3, 3));
    EXPECT_EQ(box.max, Vector3f(2, 5, 9));

    BoundingBox2f flat;
    flat.include(Vector2f(3, 4));
    flat.include(Vector2f(1, 6));
    EXPECT_EQ(flat, BoundingBox2f(Vector2f(1, 4), Vector2f(3, 6)));

    BoundingBox2i rect;
    rect.include(Vector2i(3, 4));
    // Extent is max - min with no added one, so a box around one integer point measures 0 though
    // it is valid.
    EXPECT_EQ(rect.getExtent(0), 0);
    rect.unite(BoundingBox2i(Vector2i(0, 0), Vector2i(2, 10)));
    EXPECT_EQ(rect, BoundingBox2i(Vector2i(0, 0), Vector2i(3, 10)));
}

TEST(TBoundingBox, IntersectsCountsTouchingFaces) {
    const BoundingBox3f box = unitBox();
    struct Case {
        BoundingBox3f other;
        bool expected;
    };
    const Case cases[] = {
        {BoundingBox3f(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(2, 2, 2)), true},
        {BoundingBox3f(Vector3f(1, 0, 0), Vector3f(2, 1, 1)), true},    // shared face
        {BoundingBox3f(Vector3f(1, 1, 1), Vector3f(2, 2, 2)), true},    // shared corner
        {BoundingBox3f(Vector3f(-1, -1, -1), Vector3f(3, 3, 3)), true}, // encloses
        {BoundingBox3f(Vector3f(1.01f, 0, 0), Vector3f(2, 1, 1)), false},
        {BoundingBox3f(Vector3f(0, 0, -2), Vector3f(1, 1, -0.01f)), false},
        {BoundingBox3f(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.expected) << c.other.min[0] << "," << c.other.min[2];
        EXPECT_EQ(c.other.intersects(box), c.expected);
    }
    EXPECT_FALSE(BoundingBox3f().intersects(box));
}

TEST(TBoundingBox, IntegerRectangles) {
    BoundingBox2i r(Vector2i(10, 20), Vector2i(30, 25));
    EXPECT_EQ(r.getExtent(0), 20);
    EXPECT_EQ(r.getExtent(1), 5);
    r.moveTo(Vector2i(-5, 0));
    EXPECT_EQ(r, BoundingBox2i(Vector2i(-5, 0), Vector2i(15, 5)));
    r.translate(Vector2i(1, 2));
    EXPECT_EQ(r, BoundingBox2i(Vector2i(-4, 2), Vector2i(16, 7)));

    BoundingBox2i none;
    none.min = Vector2i(1, 1);
    none.max = Vector2i(9, 9);
    EXPECT_EQ(none.getExtent(0), 0);
    // translate leaves the corners of an invalid box alone, unlike moveTo, which shifts them.
    none.translate(Vector2i(5, 5));
    EXPECT_EQ(none.min, Vector2i(1, 1));
    none.moveTo(Vector2i(0, 0)); // keeps the size, stays invalid
    EXPECT_EQ(none.max, Vector2i(8, 8));
    EXPECT_FALSE(none.valid);

    EXPECT_EQ(none, BoundingBox2i()); // invalid boxes are equal whatever their corners
    EXPECT_NE(r, BoundingBox2i());
    EXPECT_NE(r, BoundingBox2i(Vector2i(-4, 2), Vector2i(16, 8)));

    Quor::TBoundingBox<1, int> range(TVectorN<1, int>(2), TVectorN<1, int>(7));
    EXPECT_EQ(range.getExtent(0), 5);
}

TEST(TBoundingBox, Outcodes) {
    const BoundingBox3f box = unitBox();
    struct Case {
        Vector3f p;
        int code;
    };
    // Axis k uses bit 2k for below the minimum and bit 2k + 1 for above the maximum, so (2, -1, 2)
    // gives 2 + 4 + 32 = 38. Points on a face get 0.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 0}, {{-1, 0.5f, 0.5f}, 1},    {{2, 0.5f, 0.5f}, 2},
        {{0.5f, -1, 0.5f}, 4},   {{0.5f, 2, 0.5f}, 8},     {{0.5f, 0.5f, -1}, 16},
        {{0.5f, 0.5f, 2}, 32},   {{2, -1, 2}, 2 | 4 | 32}, {{1, 1, 1}, 0},
        {{0, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.getOutcode(c.p), c.code) << c.p[0] << "," << c.p[1] << "," << c.p[2];
    // An invalid box yields every bit set, so no point can pass for inside.
    EXPECT_EQ(BoundingBox3f().getOutcode(Vector3f()), -1);
    EXPECT_EQ(BoundingBox2f(Vector2f(0, 0), Vector2f(1, 1)).getOutcode(Vector2f(2, -1)), 2 | 4);
}

TEST(TBoundingBox, ClipSegmentTable) {
    struct Case {
        const char* what;
        Vector3f start, end;
        const ClipResult& result;
        // After OUTSIDE the points may already be partly clipped: the segment that misses past a
        // corner has its start moved to x = 0, where y is about 1.83 and still above 1. The one
        // with both ends above y-max is rejected at once and keeps its points.
        Vector3f clippedStart, clippedEnd; // the points afterwards
    };
    // Crossing backwards from (2, 0.25) to (-2, 0.75), x = 1 is a quarter of the way, giving y
    // 0.375, and x = 0 is halfway, giving 0.5. When entry and exit fall on the same point, as at
    // (0, 0.5, 1), the result is still BOTH_MOVED and not OUTSIDE.
    const Case cases[] = {
        {"inside",
         {0.2f, 0.2f, 0.2f},
         {0.8f, 0.7f, 0.6f},
         ClipResult::INSIDE,
         {0.2f, 0.2f, 0.2f},
         {0.8f, 0.7f, 0.6f}},
        {"enters through x-min",
         {-1, 0.5f, 0.5f},
         {0.5f, 0.5f, 0.5f},
         ClipResult::START_MOVED,
         {0, 0.5f, 0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"leaves through x-max",
         {0.5f, 0.5f, 0.5f},
         {3, 0.5f, 0.5f},
         ClipResult::END_MOVED,
         {0.5f, 0.5f, 0.5f},
         {1, 0.5f, 0.5f}},
        {"leaves through y-min",
         {0.5f, 0.5f, 0.5f},
         {0.5f, -0.5f, 0.5f},
         ClipResult::END_MOVED,
         {0.5f, 0.5f, 0.5f},
         {0.5f, 0, 0.5f}},
        {"enters through y-max",
         {0.5f, 4, 0.5f},
         {0.5f, 0.5f, 0.5f},
         ClipResult::START_MOVED,
         {0.5f, 1, 0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"enters through z-min",
         {0.5f, 0.5f, -2},
         {0.5f, 0.5f, 0.25f},
         ClipResult::START_MOVED,
         {0.5f, 0.5f, 0},
         {0.5f, 0.5f, 0.25f}},
        {"leaves through z-max",
         {0.5f, 0.5f, 0.5f},
         {0.5f, 0.5f, 1.5f},
         ClipResult::END_MOVED,
         {0.5f, 0.5f, 0.5f},
         {0.5f, 0.5f, 1}},
        {"crosses x",
         {-1, 0.5f, 0.5f},
         {2, 0.5f, 0.5f},
         ClipResult::BOTH_MOVED,
         {0, 0.5f, 0.5f},
         {1, 0.5f, 0.5f}},
        {"crosses x backwards",
         {2, 0.25f, 0.5f},
         {-2, 0.75f, 0.5f},
         ClipResult::BOTH_MOVED,
         {1, 0.375f, 0.5f},
         {0, 0.5f, 0.5f}},
        {"crosses x then z",
         {-1, 0.5f, 0},
         {1, 0.5f, 2},
         ClipResult::BOTH_MOVED,
         {0, 0.5f, 1},
         {0, 0.5f, 1}},
        {"crosses y and z",
         {0.5f, -1, -1},
         {0.5f, 2, 2},
         ClipResult::BOTH_MOVED,
         {0.5f, 0, 0},
         {0.5f, 1, 1}},
        {"beside, above y-max",
         {-1, 2, 0.5f},
         {2, 3, 0.5f},
         ClipResult::OUTSIDE,
         {-1, 2, 0.5f},
         {2, 3, 0.5f}},
        {"misses past a corner",
         {-1, 0.5f, 0.5f},
         {0.5f, 2.5f, 0.5f},
         ClipResult::OUTSIDE,
         {0, 0.5f + 2.0f / 1.5f, 0.5f},
         {0.5f, 2.5f, 0.5f}},
        {"along the x-max face",
         {1, -1, 0.5f},
         {1, 2, 0.5f},
         ClipResult::BOTH_MOVED,
         {1, 0, 0.5f},
         {1, 1, 0.5f}},
        {"touches the edge at x-min, y-max",
         {-1, 0, 0.5f},
         {1, 2, 0.5f},
         ClipResult::BOTH_MOVED,
         {0, 1, 0.5f},
         {0, 1, 0.5f}},
        {"zero length inside",
         {0.3f, 0.3f, 0.3f},
         {0.3f, 0.3f, 0.3f},
         ClipResult::INSIDE,
         {0.3f, 0.3f, 0.3f},
         {0.3f, 0.3f, 0.3f}},
        {"zero length on a face",
         {1, 0.3f, 0.3f},
         {1, 0.3f, 0.3f},
         ClipResult::INSIDE,
         {1, 0.3f, 0.3f},
         {1, 0.3f, 0.3f}},
        {"zero length outside",
         {5, 0.3f, 0.3f},
         {5, 0.3f, 0.3f},
         ClipResult::OUTSIDE,
         {5, 0.3f, 0.3f},
         {5, 0.3f, 0.3f}},
    };
    const BoundingBox3f box = unitBox();
    for (const Case& c : cases) {
        Vector3f start = c.start, end = c.end;
        const ClipResult& result = box.clipSegment(start, end);
        EXPECT_EQ(result, c.result) << c.what << ": " << nameOf(result);
        EXPECT_TRUE(QuorTest::near(start, c.clippedStart)) << c.what;
        EXPECT_TRUE(QuorTest::near(end, c.clippedEnd)) << c.what;
    }
}

TEST(TBoundingBox, ClippedEndsLieExactlyOnTheirFace) {
    const BoundingBox3f box(Vector3f(-0.3f, 0.1f, 2), Vector3f(0.7f, 1.3f, 5));
    // Only x is out of range. Interpolating it could land a rounding step beside the face, so the
    // exact comparison below asks for the bound itself.
    Vector3f start(-2.0f, 0.4f, 3), end(0.3f, 0.5f, 4);
    EXPECT_EQ(box.clipSegment(start, end), ClipResult::START_MOVED);
    EXPECT_EQ(start[0], -0.3f);
}

TEST(TBoundingBox, InvalidBoxesAndNaNsStillEnd) {
    Vector3f start(0.5f, 0.5f, 0.5f), end(0.6f, 0.6f, 0.6f);
    EXPECT_EQ(BoundingBox3f().clipSegment(start, end), ClipResult::OUTSIDE);
    EXPECT_EQ(start, Vector3f(0.5f, 0.5f, 0.5f));

    // One end is NaN and the other lies beyond x-max, so there is clipping to do with an unusable
    // x; the call must still return.
    Vector3f a(NOT_A_NUMBER, 0.5f, 0.5f), b(3, 0.5f, 0.5f);
    const ClipResult& r = unitBox().clipSegment(a, b);
    EXPECT_FALSE(r.isOutside()); // a NaN coordinate compares as inside

    // INSIDE therefore does not prove that the coordinates are numbers, although contains rejects
    // a NaN point.
    Vector2f p(NOT_A_NUMBER, NOT_A_NUMBER), q(NOT_A_NUMBER, NOT_A_NUMBER);
    EXPECT_EQ(BoundingBox2f(Vector2f(0, 0), Vector2f(1, 1)).clipSegment(p, q), ClipResult::INSIDE);
}

TEST(TBoundingBox, ClipAgreesWithTheSlabIntersection) {
    // Random segments against a box: the clipper must keep exactly the part of the segment
    // that lies in the box, found here independently by intersecting the axis slabs.
    QuorTest::Inputs in;
    const Vector3f lo(-1, -0.5f, 0), hi(2, 1, 3);
    const BoundingBox3f box(lo, hi);
    int outside = 0, crossing = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const Vector3f s = in.vector(4), e = in.vector(4);
        // The part of the segment inside the box, as fractions of the way from start to end; each
        // axis can only narrow it.
        float t0 = 0.0f, t1 = 1.0f;
        for (int k = 0; k < 3; ++k) {
            const float d = e[k] - s[k];
            // A segment parallel to the slab would divide by zero. Outside the slab, t0 = 2
            // exceeds t1, which is at most 1, and so marks a miss; inside it, the axis sets no
            // limit.
            if (d == 0.0f) {
                if (s[k] < lo[k] || s[k] > hi[k])
                    t0 = 2.0f;
                continue;
            }
            float a = (lo[k] - s[k]) / d, b = (hi[k] - s[k]) / d;
            // Running backwards along an axis reaches hi first: from x = 4 to -4, lo = -1 gives
            // 0.625 and hi = 2 gives 0.25, so they are swapped into entry and exit.
            if (a > b)
                std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        if (std::fabs(t1 - t0) < 1e-3f)
            continue; // grazing: either answer is within rounding
        Vector3f cs = s, ce = e;
        const ClipResult& r = box.clipSegment(cs, ce);
        if (t0 > t1) {
            ++outside;
            EXPECT_EQ(r, ClipResult::OUTSIDE) << trial;
            continue;
        }
        ++crossing;
        ASSERT_FALSE(r.isOutside()) << trial;
        // A start already in the box leaves t0 at 0, so a positive t0 means that the start had to
        // move; t1 below 1 says the same for the end.
        EXPECT_EQ(r.isStartMoved(), t0 > 0.0f) << trial;
        EXPECT_EQ(r.isEndMoved(), t1 < 1.0f) << trial;
        EXPECT_TRUE(QuorTest::near(cs, s + (e - s) * t0, 1e-4f)) << trial;
        EXPECT_TRUE(QuorTest::near(ce, s + (e - s) * t1, 1e-4f)) << trial;
    }
    // Guards against inputs that hardly reach one of the two branches, which would pass without
    // proving much.
    EXPECT_GT(outside, 100);
    EXPECT_GT(crossing, 100);
}

TEST(TBoundingBox, TwoDimensionalClip) {
    const BoundingBox2f field(Vector2f(-5, -5), Vector2f(5, 5));
    Vector2f a(-10, 0), b(10, 0);
    EXPECT_EQ(field.clipSegment(a, b), ClipResult::BOTH_MOVED);
    EXPECT_EQ(a, Vector2f(-5, 0));
    EXPECT_EQ(b, Vector2f(5, 0));
    // Both ends are above y = 5, so the segment is rejected at once and c keeps its value.
    Vector2f c(-10, 6), d(10, 7);
    EXPECT_EQ(field.clipSegment(c, d), ClipResult::OUTSIDE);
    EXPECT_EQ(c, Vector2f(-10, 6));
    Vector2f e(0, -8), f(0, 1);
    EXPECT_EQ(field.clipSegment(e, f), ClipResult::START_MOVED);
    EXPECT_EQ(e, Vector2f(0, -5));
}
