/*
 * Exercises the vector template at two levels: static routines that work on raw arrays with an
 * explicit count, and members of the fixed-size vectors. The count is independent of the
 * template's dimension, so the three-element type is run over twelve elements. Expected values are
 * small enough to work out by hand, and many calls pass the destination as a source because
 * callers may do so.
 */
#include "engine/math/TVectorN.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

using Quor::Vector2i;
using Quor::Vector3f;
using Quor::Vector4f;
using V3 = TVectorN<3, float>;

TEST(TVectorN, CompareIsDecidedByTheFirstDifferingElement) {
    struct Case {
        Vector3f a, b;
        int expected;
    };
    // Later elements must not matter once one differs: 2 against 5 decides the second row although
    // 3 is greater than 0. The last row shows that elements are compared as numbers, not as bits,
    // since -0 equals 0.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 4}, -1}, {{1, 2, 3}, {1, 5, 0}, -1}, {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2, 4}, {1, 2, 3}, 1},  {{2, 0, 0}, {1, 9, 9}, 1},  {{0, 0, 0}, {-0.0f, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V3::compare(c.a.data(), c.b.data(), 3), c.expected)
            << c.a[0] << "," << c.a[1] << "," << c.a[2];
}

TEST(TVectorN, ElementwiseRoutinesCoverTheGivenCountAndAllowTheDestinationAsSource) {
    float a[12], b[12];
    for (int i = 0; i < 12; ++i) {
        // a runs from 1 to 12 and b is twice a, which makes the chain below easy to follow: a + b
        // - b is a again.
        a[i] = float(i + 1);
        b[i] = float(2 * i + 2);
    }
    float d[13];
    d[12] = -7.0f; // past the count: must stay untouched

    V3::add(d, a, b, 12);
    V3::subtractInPlace(d, b, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(d[i], a[i]);

    V3::scale(d, d, 3.0f, 12);       // destination is the source
    V3::subtract(d, d, a, 12);       // 2a
    V3::divideElements(d, d, b, 12); // 2a / 2a
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(d[i], 1.0f);

    // The last element goes from 1 to 1 + 12 = 13, and half of that is 6.5.
    V3::addInPlace(d, a, 12);
    V3::scaleInPlace(d, 0.5f, 12);
    EXPECT_FLOAT_EQ(d[11], 6.5f);

    V3::fill(d, 12, 4.0f);
    float acc = 1.0f; // accumulates onto what is there
    // The numbers 1 to 12 add up to 78, so the sum is 1 + 312 = 313. A routine that cleared acc
    // first would give 312.
    V3::dotAccumulate(acc, d, a, 12);
    EXPECT_FLOAT_EQ(acc, 1.0f + 4.0f * 78.0f);
    EXPECT_EQ(d[12], -7.0f);
}

TEST(TVectorN, CrossProductIsRightHandedAndMayOverwriteAnOperand) {
    Vector3f v(1, 0, 0);
    // v is the left operand here and the right one two lines on, so the result must be complete
    // before it is stored.
    v.setCross(v, Vector3f(0, 1, 0));
    EXPECT_EQ(v, Vector3f(0, 0, 1));
    v.setCross(Vector3f(0, 1, 0), v);
    EXPECT_EQ(v, Vector3f(1, 0, 0));
    Vector3f w;
    w.setCross(Vector3f(2, 3, 4), Vector3f(5, 6, 7));
    EXPECT_EQ(w, Vector3f(3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5));
}

TEST(TVectorN, LengthOperations) {
    Vector3f v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.lengthSquared(), 25.0f);
    Vector3f n;
    n.normalize(v);
    EXPECT_TRUE(QuorTest::near(n, Vector3f(0.6f, 0, 0.8f)));
    EXPECT_EQ(v, Vector3f(3, 0, 4)); // the source is kept
    // The length is 5, so asking for 10 doubles the vector and keeps its direction.
    v.setLength(10.0f);
    EXPECT_TRUE(QuorTest::near(v, Vector3f(6, 0, 8)));
    EXPECT_FLOAT_EQ(Vector4f(1, 1, 1, 1).length(), 2.0f);
}

TEST(TVectorN, ArithmeticMembers) {
    Vector3f v(1, 2, 3);
    v += Vector3f(1, 1, 1);
    v -= Vector3f(0, 0, 2);
    v *= 2.0f;
    // Worked through: (2, 3, 4) after the sum, (2, 3, 2) after the difference, then doubled.
    EXPECT_EQ(v, Vector3f(4, 6, 4));
    v.addScaled(Vector3f(1, 0, 0), 3.0f);
    v.subtractScaled(Vector3f(0, 1, 0), 2.0f);
    EXPECT_EQ(v, Vector3f(7, 4, 4));
    Vector3f s;
    s.setSum(v, Vector3f(1, 1, 1));
    EXPECT_EQ(s, Vector3f(8, 5, 5));
    s.setNegation(s);
    EXPECT_EQ(s, Vector3f(-8, -5, -5));
    s.negate();
    // Two negations bring back (8, 5, 5), and 8 + 5 is 13.
    EXPECT_FLOAT_EQ(s.dot(Vector3f(1, 0, 1)), 13.0f);
    s.setZero();
    EXPECT_EQ(s, Vector3f());
    EXPECT_EQ(Vector3f(1, 2, 3) + Vector3f(1, 1, 1) * 2.0f - Vector3f(3, 4, 5), Vector3f());
}

TEST(TVectorN, IntegerPoints) {
    Vector2i p;
    EXPECT_EQ(p, Vector2i(0, 0)); // a new vector is zero
    p.setSum(Vector2i(3, -4), Vector2i(10, 20));
    EXPECT_EQ(p, Vector2i(13, 16));
    EXPECT_NE(p, Vector2i(13, 17));
    int d[2];
    TVectorN<2, int>::subtract(d, p.data(), Vector2i(3, 6).data(), 2);
    EXPECT_EQ(Vector2i(d[0], d[1]), Vector2i(10, 10));
}
