/*
 * Checks quaternion rotation against hand-worked turns, against the matrix route and against its
 * own inverse. Random inputs come from a QuorTest::Inputs object whose calls draw one value after
 * another, so inserting a draw changes what later trials see. Two comparisons are used:
 * sameRotation accepts q for -q, while sameQuaternion also demands the same sign, which matters
 * where slerp must end exactly on its target. Angles are in degrees, quaternions list w first, and
 * rotate and inverseRotate overwrite their argument, so tests copy a vector before turning it.
 */
#include "engine/math/TQuaternion.h"
#include "engine/math/Constants.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using Quor::AxisAngle;
using Quor::Matrix33f;
using Quor::Matrix34f;
using Quor::Matrix44f;
using Quor::TQuaternion;
using Quor::Vector3f;

namespace {

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(const TQuaternion& a, const TQuaternion& b,
                                        float tolerance = 1e-5f) {
    // Dividing by both lengths makes this the absolute cosine of half the angle between the
    // rotations, so scale and sign drop out: for a unit q against -q the dot is -1 and d is 1. A
    // zero or NaN quaternion gives NaN, the comparison below is then false, and the result is a
    // failure.
    const float d = std::fabs(a.dot(b)) / std::sqrt(a.normSquared() * b.normSquared());
    if (std::fabs(1.0f - d) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w << ", "
           << b.x << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult sameQuaternion(const TQuaternion& a, const TQuaternion& b,
                                          float tolerance = 1e-5f) {
    if (std::fabs(a.w - b.w) <= tolerance && std::fabs(a.x - b.x) <= tolerance &&
        std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    // An absolute value cannot be at or below -1, so this call takes the failure branch whatever
    // the inputs are.
    return sameRotation(a, b, -1.0f); // reuse its message
}

TQuaternion randomRotation(QuorTest::Inputs& in) {
    return TQuaternion::fromAxisAngle(in.uniform(-360, 360), in.axis());
}

// The angle in degrees between two unit rotations, the short way.
float angleBetween(const TQuaternion& a, const TQuaternion& b) {
    // conjugate(a) * b is the turn that leads from a to b. Its angle can exceed 180 when the two
    // have opposite signs, so 300 is folded to 60.
    float angle = (a.conjugate() * b).toAxisAngle().angle;
    return angle > 180.0f ? 360.0f - angle : angle;
}

} // namespace

TEST(TQuaternion, AxisAngleTurnsRightHanded) {
    struct Case {
        AxisAngle rotation;
        Vector3f v, expected;
    };
    // Right-handed means a quarter turn about z takes x to y and y to -x. The last row has no axis
    // at all and must leave the vector alone.
    const Case cases[] = {
        {{90, {0, 0, 1}}, {0, 1, 0}, {-1, 0, 0}},   {{90, {0, 0, 1}}, {1, 0, 0}, {0, 1, 0}},
        {{90, {1, 0, 0}}, {0, 1, 0}, {0, 0, 1}},    {{90, {0, 1, 0}}, {0, 0, 1}, {1, 0, 0}},
        {{180, {0, 1, 0}}, {1, 2, 3}, {-1, 2, -3}}, {{-90, {0, 0, 1}}, {1, 0, 0}, {0, -1, 0}},
        {{0, {0, 0, 0}}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Vector3f v = c.v;
        TQuaternion(c.rotation).rotate(v);
        EXPECT_TRUE(QuorTest::near(v, c.expected)) << c.rotation.angle;
        v.setZero();
        v = c.expected;
        // Turning the expected result back must give the input. This pass builds the quaternion
        // with fromAxisAngle where the first used the constructor, so both ways in have to agree.
        TQuaternion::fromAxisAngle(c.rotation).inverseRotate(v);
        EXPECT_TRUE(QuorTest::near(v, c.v)) << c.rotation.angle;
    }
}

TEST(TQuaternion, AnAxisOfAnyLengthGivesAPureRotation) {
    const float lengths[] = {5.0f, 0.01f, 1e6f};
    for (float length : lengths) {
        // (0.6, 0, 0.8) has length 1, so the product has exactly the length under test, up to
        // rounding. If that length leaked into x, y and z, the norm and the rotated vector would
        // both grow with it.
        const TQuaternion q = TQuaternion::fromAxisAngle(70.0f, Vector3f(0.6f, 0, 0.8f) * length);
        EXPECT_TRUE(sameQuaternion(q, TQuaternion::fromAxisAngle(70.0f, Vector3f(0.6f, 0, 0.8f))));
        EXPECT_NEAR(q.normSquared(), 1.0f, 1e-6f);
        Vector3f v(3, -4, 12);
        q.rotate(v);
        // 9 + 16 + 144 is 169, so the vector is 13 long before the turn and must still be 13 long
        // after it.
        EXPECT_NEAR(v.length(), 13.0f, 1e-4f) << length;
    }
    // No direction: no rotation, never NaN.
    EXPECT_EQ(TQuaternion::fromAxisAngle(45.0f, Vector3f()), Quor::THE_IDENTITY_QUATERNION);
}

TEST(TQuaternion, ToAxisAngle) {
    const AxisAngle id = Quor::THE_IDENTITY_QUATERNION.toAxisAngle();
    EXPECT_EQ(id.angle, 0.0f);
    // A zero turn has no axis of its own; x is the fixed answer, so callers still get a unit
    // vector.
    EXPECT_EQ(id.axis, Vector3f(1, 0, 0));

    const AxisAngle quarter = TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 1)).toAxisAngle();
    EXPECT_NEAR(quarter.angle, 90.0f, 1e-3f);
    EXPECT_TRUE(QuorTest::near(quarter.axis, Vector3f(0, 0, 1)));

    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        // Staying a degree away from 0 and 360 keeps the axis well defined. Angles above 180 must
        // come back as they went in, not as the shorter turn about the opposite axis.
        const float angle = in.uniform(1, 359);
        const Vector3f axis = in.axis();
        const AxisAngle back = TQuaternion::fromAxisAngle(angle, axis).toAxisAngle();
        EXPECT_NEAR(back.angle, angle, 0.05f);
        EXPECT_TRUE(QuorTest::near(back.axis, axis, 1e-3f));
    }
}

TEST(TQuaternion, ProductAppliesTheRightFactorFirstAndAgreesWithTheMatrix) {
    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        const TQuaternion a = randomRotation(in), b = randomRotation(in);
        const Vector3f v = in.vector(10);

        Vector3f steps = v;
        // The order of these two calls is the point: a * b means b first, then a. Swapping them
        // would generally give another vector, since rotations do not commute.
        b.rotate(steps);
        a.rotate(steps);
        Vector3f product = v;
        (a * b).rotate(product);
        EXPECT_TRUE(QuorTest::near(product, steps, 1e-4f)) << trial;

        TQuaternion alias = a;
        // The destination is the left factor here and the right factor below. Both need setProduct
        // to finish reading its inputs before it overwrites them, and the exact comparison shows
        // that aliasing changes no bit.
        alias.setProduct(alias, b);
        EXPECT_EQ(alias, a * b);
        alias = b;
        alias.setProduct(a, alias);
        EXPECT_EQ(alias, a * b);

        Matrix34f m;
        // Element 10 is the y translation. toMatrix has to overwrite it, otherwise the transformed
        // point would land 9 units off in y.
        m.m[10] = 9.0f;
        a.toMatrix(m);
        Vector3f viaMatrix;
        m.transformPoint(viaMatrix, v);
        Vector3f viaQuaternion = v;
        a.rotate(viaQuaternion);
        EXPECT_TRUE(QuorTest::near(viaMatrix, viaQuaternion, 1e-4f)) << trial;

        Vector3f back = viaQuaternion;
        a.inverseRotate(back);
        EXPECT_TRUE(QuorTest::near(back, v, 1e-4f)) << trial;
    }
}

TEST(TQuaternion, MatrixOfANonUnitQuaternionIsStillARotation) {
    // The squared length is 4 + 0.16 + 1 + 9 = 14.16, so a conversion that assumed unit length
    // would give a matrix that also scales or shears.
    const TQuaternion q(2.0f, 0.4f, -1.0f, 3.0f);
    Matrix34f m;
    q.toMatrix(m);
    TQuaternion unit = q;
    unit.normalize();
    Matrix34f expected;
    unit.toMatrix(expected);
    EXPECT_TRUE(QuorTest::near(m, expected));
}

// The trace of a rotation is 1 + 2 cos(angle): -1 for a half turn and 0 for 120 degrees. A half
// turn about x has the diagonal 1, -1, -1, so x is the largest there, and the other two axes reach
// their own branches in the same way.
TEST(TQuaternion, MatrixAndBackGivesTheSameRotationOnEveryBranch) {
    // The half turns and near-half turns have a trace at or below zero and take the
    // largest-diagonal branches.
    std::vector<TQuaternion> rotations = {
        Quor::THE_IDENTITY_QUATERNION,
        TQuaternion::fromAxisAngle(180, Vector3f(1, 0, 0)),
        TQuaternion::fromAxisAngle(180, Vector3f(0, 1, 0)),
        TQuaternion::fromAxisAngle(180, Vector3f(0, 0, 1)),
        TQuaternion::fromAxisAngle(170, Vector3f(1, 1, 0)),
        TQuaternion::fromAxisAngle(179, Vector3f(0.2f, 0.3f, 1)),
        TQuaternion::fromAxisAngle(-120, Vector3f(1, 1, 1)),
    };
    QuorTest::Inputs in;
    for (int i = 0; i < 50; ++i)
        rotations.push_back(randomRotation(in));

    for (const TQuaternion& q : rotations) {
        for (float scale : {1.0f, 2.5f, 0.3f}) {
            Matrix34f m;
            q.toMatrix(m);
            // The first nine elements are the linear part, so the translation stays out of it. The
            // factor 1 / scale passed below undoes this, for example 2.5 against 0.4.
            Vector3f::scaleInPlace(m.m, scale, 9);
            Matrix33f m3;
            Matrix44f m4;
            // Copying through at(r, c) keeps the three matrix types independent of how each one
            // lays out its elements.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    m3.at(r, c) = m4.at(r, c) = m.at(r, c);
            EXPECT_TRUE(sameRotation(TQuaternion::fromRotationMatrix(m, 1.0f / scale), q, 1e-4f));
            EXPECT_TRUE(sameRotation(TQuaternion::fromRotationMatrix(m3, 1.0f / scale), q, 1e-4f));
            EXPECT_TRUE(sameRotation(TQuaternion::fromRotationMatrix(m4, 1.0f / scale), q, 1e-4f));
            EXPECT_NEAR(TQuaternion::fromRotationMatrix(m, 1.0f / scale).normSquared(), 1.0f,
                        1e-4f);
        }
    }
}

TEST(TQuaternion, Normalize) {
    // A zero quaternion has no direction; it must stay zero instead of turning into NaN through a
    // division by its length.
    TQuaternion zero(0, 0, 0, 0);
    zero.normalize();
    EXPECT_EQ(zero, TQuaternion(0, 0, 0, 0));
    // The length is the square root of 1 + 4 + 4 + 16, which is 5, so each component is divided by
    // 5.
    TQuaternion q(1, 2, 2, 4);
    q.normalize();
    EXPECT_TRUE(sameQuaternion(q, TQuaternion(0.2f, 0.4f, 0.4f, 0.8f)));
}

TEST(TQuaternion, SlerpHitsBothEndsAndMovesEvenly) {
    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        const TQuaternion a = randomRotation(in);
        TQuaternion b = randomRotation(in);
        // With opposite signs slerp starts on a's rotation but not necessarily on a's sign, and
        // the componentwise check at t = 0 needs both.
        if (a.dot(b) < 0.0f)
            b = TQuaternion(-b.w, -b.x, -b.y, -b.z); // same rotation, a's side
        TQuaternion out;
        TQuaternion::slerp(out, a, b, 0.0f);
        EXPECT_TRUE(sameQuaternion(out, a, 1e-4f)) << trial;
        TQuaternion::slerp(out, a, b, 1.0f);
        EXPECT_TRUE(sameQuaternion(out, b, 1e-4f)) << trial;

        const float total = angleBetween(a, b);
        for (float t : {0.25f, 0.5f, 0.8f}) {
            TQuaternion::slerp(out, a, b, t);
            EXPECT_NEAR(out.normSquared(), 1.0f, 1e-5f);
            // Even motion means the angle covered is proportional to t: on an 80 degree arc, t =
            // 0.25 must lie 20 degrees from a. Plain linear blending would drift from this between
            // the ends.
            EXPECT_NEAR(angleBetween(a, out), t * total, 0.05f) << trial << " t=" << t;
        }
    }
}

TEST(TQuaternion, SlerpTakesTheShorterArcAndEndsAtItsTarget) {
    // b is a 60 degree turn about z written with the negative sign: the short way is 60
    // degrees, not 300.
    const TQuaternion a = Quor::THE_IDENTITY_QUATERNION;
    const TQuaternion turn = TQuaternion::fromAxisAngle(60, Vector3f(0, 0, 1));
    const TQuaternion b(-turn.w, -turn.x, -turn.y, -turn.z);
    TQuaternion out;
    TQuaternion::slerp(out, a, b, 0.5f);
    EXPECT_TRUE(sameRotation(out, TQuaternion::fromAxisAngle(30, Vector3f(0, 0, 1))));
    Vector3f v(1, 0, 0);
    out.rotate(v);
    // 0.5235988 is 30 degrees in radians. Going the long way would have turned x by 150 degrees in
    // the other direction.
    EXPECT_TRUE(QuorTest::near(v, Vector3f(std::cos(0.5235988f), std::sin(0.5235988f), 0)));
    TQuaternion::slerp(out, a, b, 1.0f);
    // The end must carry b's own negative sign, while the start is compared as a rotation because
    // its sign may be flipped to suit b.
    EXPECT_TRUE(sameQuaternion(out, b));
    TQuaternion::slerp(out, a, b, 0.0f);
    EXPECT_TRUE(sameRotation(out, a));

    // Opposite quaternions are one orientation: every step stays on it and the end is b.
    const TQuaternion q = TQuaternion::fromAxisAngle(40, Vector3f(1, 2, 3));
    const TQuaternion minusQ(-q.w, -q.x, -q.y, -q.z);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        // The dot here is about -1, so after the sign flip the arc has no length and a division by
        // its sine would give NaN, which sameRotation reports as a failure.
        TQuaternion::slerp(out, q, minusQ, t);
        EXPECT_TRUE(sameRotation(out, q)) << t;
    }
    TQuaternion::slerp(out, q, minusQ, 1.0f);
    EXPECT_TRUE(sameQuaternion(out, minusQ));

    // The output may be an input.
    TQuaternion inPlace = a;
    // Every component of the start has to be read before the output is written, as they share
    // storage.
    TQuaternion::slerp(inPlace, inPlace, b, 1.0f);
    EXPECT_TRUE(sameQuaternion(inPlace, b));
}

// The shared constants are built at compile time, so no static initialiser can see them unset.
static_assert(Quor::THE_IDENTITY_QUATERNION.w == 1.0f && Quor::THE_IDENTITY_QUATERNION.z == 0.0f);
// Comparing inside static_assert also requires the constructor and operator== to stay constexpr;
// losing that stops the build here.
static_assert(Quor::THE_ZERO_VECTOR == Vector3f(0, 0, 0));
static_assert(Quor::THE_X_AXIS[0] == 1.0f && Quor::THE_Y_AXIS[1] == 1.0f &&
              Quor::THE_Z_AXIS[2] == 1.0f);
static_assert(Quor::THE_OPAQUE_WHITE == Quor::Vector4f(1, 1, 1, 1));
