/*
 * Checks a transform made of an optional translation, rotation and uniform scale, with one flag
 * bit for each part that is present. Points are scaled, then rotated, then translated, and the
 * same mapping must come out of toMatrix, concatenate and the inverse functions. Loops over the
 * flag values 0 to 7 try each combination of parts, so shortcuts for absent parts are compared
 * with the general matrix result. Matrices store columns one after another, which puts the
 * translation of a 3x4 matrix in elements 9 to 11.
 */
#include "engine/math/Transform.h"
#include "engine/math/Constants.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using Quor::Matrix34f;
using Quor::Matrix44f;
using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector3f;

namespace {

// A transform with a random choice of parts; scales stay away from zero.
Transform randomTransform(QuorTest::Inputs& in, int parts) {
    // parts is a mask of the flag bits, so 5 gives a translation and a scale but no rotation. An
    // unselected part is left untouched and stays absent.
    Transform t;
    if (parts & Transform::TRANSLATION)
        t.setTranslation(in.vector(20));
    if (parts & Transform::ROTATION)
        t.setRotation(TQuaternion::fromAxisAngle(in.uniform(-360, 360), in.axis()));
    if (parts & Transform::SCALE)
        t.setScale(in.uniform(0.2f, 5.0f));
    return t;
}

float rotationDistance(const TQuaternion& a, const TQuaternion& b) {
    // Near 0 for equal rotations, with q and -q counted as equal. Both inputs must have unit
    // length, because nothing is divided out here.
    return 1.0f - std::fabs(a.dot(b));
}

} // namespace

TEST(Transform, SettersMarkAPartPresentExactlyWhenItIsNotTheIdentity) {
    struct Case {
        const char* what;
        void (*apply)(Transform&);
        uint32_t flags;
    };
    // The bits are 1 for translation, 2 for rotation and 4 for scale. Setters compare the value,
    // so -0 counts as no translation. The edit functions hand out a reference and cannot see what
    // is written later, so they raise the flag at once, even when an identity is stored.
    const Case cases[] = {
        {"fresh", [](Transform&) {}, 0},
        {"translation", [](Transform& t) { t.setTranslation(Vector3f(0, 0, 1)); }, 1},
        {"zero translation", [](Transform& t) { t.setTranslation(Vector3f()); }, 0},
        {"negative zero translation", [](Transform& t) { t.setTranslation(Vector3f(-0.0f, 0, 0)); },
         0},
        {"rotation", [](Transform& t) { t.setRotation(TQuaternion(0, 1, 0, 0)); }, 2},
        {"identity rotation", [](Transform& t) { t.setRotation(TQuaternion(1, 0, 0, 0)); }, 0},
        {"scale", [](Transform& t) { t.setScale(2.0f); }, 4},
        {"unit scale", [](Transform& t) { t.setScale(1.0f); }, 0},
        {"all, then back to identity",
         [](Transform& t) {
             t.setTranslation(Vector3f(1, 2, 3));
             t.setRotation(TQuaternion(0, 0, 1, 0));
             t.setScale(3.0f);
             t.setTranslation(Vector3f());
             t.setRotation(Quor::THE_IDENTITY_QUATERNION);
             t.setScale(1.0f);
         },
         0},
        {"edit translation", [](Transform& t) { t.editTranslation(); }, 1},
        {"edit rotation", [](Transform& t) { t.editRotation() = Quor::THE_IDENTITY_QUATERNION; },
         2},
    };
    for (const Case& c : cases) {
        Transform t;
        c.apply(t);
        EXPECT_EQ(t.getFlags(), c.flags) << c.what;
    }
    EXPECT_EQ(Transform(Vector3f(1, 0, 0)).getFlags(), 1u);
    EXPECT_EQ(Transform(Vector3f()).getFlags(), 0u);
}

TEST(Transform, AbsentPartsReadAsTheIdentityAndEditingStartsFromIt) {
    Transform t;
    // Setting a real value and then zero leaves the part absent. Reading it must give the zero
    // vector and not the stale (1, 2, 3).
    t.setTranslation(Vector3f(1, 2, 3));
    t.setTranslation(Vector3f());
    EXPECT_EQ(t.getTranslation(), Quor::THE_ZERO_VECTOR);
    EXPECT_EQ(t.getRotation(), Quor::THE_IDENTITY_QUATERNION);
    EXPECT_EQ(t.getScale(), 1.0f);

    // Editing an absent part resets it to the identity before the reference is handed out, so a
    // caller can build on it.
    Vector3f& translation = t.editTranslation();
    EXPECT_EQ(translation, Vector3f());
    translation = Vector3f(4, 5, 6);
    EXPECT_EQ(t.getTranslation(), Vector3f(4, 5, 6));
    TQuaternion& rotation = t.editRotation();
    EXPECT_EQ(rotation, Quor::THE_IDENTITY_QUATERNION);
    // This write bypasses setRotation; the value is visible through getRotation because
    // editRotation has already raised the flag.
    rotation = TQuaternion(0, 0, 0, 1);
    EXPECT_EQ(t.getRotation(), TQuaternion(0, 0, 0, 1));
    EXPECT_EQ(t.getFlags(), Transform::TRANSLATION | Transform::ROTATION);
}

TEST(Transform, MatrixOfSimpleTransforms) {
    Matrix34f m;
    // Element 4 is on the diagonal. The leftover 7 shows that even a transform with no parts
    // writes the whole matrix.
    m.m[4] = 7.0f;
    Transform().toMatrix(m);
    EXPECT_EQ(m, Matrix34f::identity());

    Transform scaled;
    scaled.setScale(2.0f);
    scaled.toMatrix(m);
    Matrix34f twice = Matrix34f::identity();
    // All twelve elements can be scaled here because the translation is zero; with a real
    // translation this would move it too.
    Vector3f::scaleInPlace(twice.m, 2.0f, 12);
    EXPECT_EQ(m, twice);

    Transform moved(Vector3f(1, 2, 3));
    moved.toMatrix(m);
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(Vector3f(m.m[9], m.m[10], m.m[11]), Vector3f(1, 2, 3));

    Transform turned;
    turned.setRotation(TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 1)));
    turned.setScale(2.0f);
    turned.setTranslation(Vector3f(10, 0, 0));
    Vector3f p(0, 1, 0);
    // (0, 1, 0) becomes (0, 2, 0), then (-2, 0, 0) after the quarter turn, then (8, 0, 0).
    // Translating before scaling would give another point.
    turned.transformPoint(p); // scale, then rotate, then translate
    EXPECT_TRUE(QuorTest::near(p, Vector3f(8, 0, 0)));
}

TEST(Transform, MatrixAndTransformMapPointsAlikeAndInvert) {
    QuorTest::Inputs in;
    for (int parts = 0; parts < 8; ++parts) {
        for (int trial = 0; trial < 20; ++trial) {
            const Transform t = randomTransform(in, parts);
            const Vector3f p = in.vector(10);
            Matrix34f m, inverse;
            t.toMatrix(m);
            t.toInverseMatrix(inverse);

            Vector3f viaTransform = p, viaMatrix;
            t.transformPoint(viaTransform);
            m.transformPoint(viaMatrix, p);
            EXPECT_TRUE(QuorTest::near(viaTransform, viaMatrix, 1e-3f)) << parts;

            Vector3f back = viaTransform;
            t.inverseTransformPoint(back);
            EXPECT_TRUE(QuorTest::near(back, p, 1e-3f)) << parts;
            // The one-argument form overwrites its point. viaMatrix still holds the mapped p from
            // above, so the inverse has to bring it back to p.
            inverse.transformPoint(viaMatrix);
            EXPECT_TRUE(QuorTest::near(viaMatrix, p, 1e-3f)) << parts;

            Matrix34f product;
            // The right factor acts first, so this product maps a point out through m and back
            // through the inverse.
            product.setProduct(inverse, m);
            EXPECT_TRUE(QuorTest::near(product, Matrix34f::identity(), 1e-4f)) << parts;
        }
    }
}

TEST(Transform, ComposingThenInvertingGivesTheIdentity) {
    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        // The first transform cycles through the eight combinations of parts, while the second has
        // all three, so the shortcuts in concatenate meet a general outer matrix.
        const Transform first = randomTransform(in, trial % 8), second = randomTransform(in, 7);
        Matrix34f outer;
        second.toMatrix(outer);
        Matrix34f composed;
        first.concatenate(composed, outer); // first applied, then second

        const Vector3f p = in.vector(10);
        Vector3f steps = p, viaComposed;
        first.transformPoint(steps);
        second.transformPoint(steps);
        composed.transformPoint(viaComposed, p);
        EXPECT_TRUE(QuorTest::near(viaComposed, steps, 2e-3f)) << trial;

        Transform whole;
        // Scales are uniform, so two transforms combined are still one scale, one rotation and one
        // translation, and the composed matrix can be taken apart without loss. With a separate
        // scale for each axis this would not hold.
        whole.setFromMatrix(composed);
        Matrix34f inverse, product;
        whole.toInverseMatrix(inverse);
        product.setProduct(inverse, composed);
        EXPECT_TRUE(QuorTest::near(product, Matrix34f::identity(), 1e-4f)) << trial;
        product.setProduct(composed, inverse);
        EXPECT_TRUE(QuorTest::near(product, Matrix34f::identity(), 1e-3f)) << trial;

        Matrix34f inPlace = outer; // out may be in
        first.concatenate(inPlace, inPlace);
        EXPECT_EQ(inPlace, composed);
    }
    // The values 0 to 11 form no rotation. A transform without parts must pass them through
    // exactly, with no rounding and no tidying up.
    Matrix34f any;
    for (int i = 0; i < 12; ++i)
        any.m[i] = float(i);
    Matrix34f copy;
    Transform().concatenate(copy, any);
    EXPECT_EQ(copy, any);
}

TEST(Transform, MatrixDecomposesBackIntoTheSameParts) {
    QuorTest::Inputs in;
    for (int parts = 0; parts < 8; ++parts) {
        for (int trial = 0; trial < 20; ++trial) {
            const Transform t = randomTransform(in, parts);
            Matrix34f m;
            t.toMatrix(m);
            Matrix44f m4;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 3; ++r)
                    m4.at(r, c) = m.at(r, c);
            // The bottom row must read 0, 0, 0, 1 or setFromMatrix4 refuses the matrix. The three
            // zeros come from the fresh matrix.
            m4.at(3, 3) = 1.0f;

            Transform from3, from4;
            from3.setFromMatrix(m);
            ASSERT_TRUE(from4.setFromMatrix4(m4));
            for (const Transform* back : {&from3, &from4}) {
                EXPECT_TRUE(QuorTest::near(back->getTranslation(), t.getTranslation(), 1e-4f));
                // The tolerance grows with the scale, since rounding does too: at scale 5 it is
                // 5e-4.
                EXPECT_NEAR(back->getScale(), t.getScale(), 1e-4f * t.getScale());
                EXPECT_LT(rotationDistance(back->getRotation(), t.getRotation()), 1e-5f) << parts;
                EXPECT_NEAR(back->getRotation().normSquared(), 1.0f, 1e-4f);
                // Translation is taken straight from the matrix, so its flag can be compared. A
                // recovered scale may be a rounding step away from 1, which would count as
                // present.
                EXPECT_EQ(back->hasTranslation(), t.hasTranslation());
            }
        }
    }
}

TEST(Transform, DecomposingAnExactRotationClearsTheScaleFlag) {
    Matrix34f quarter; // 90 degrees about z, columns of length exactly 1
    quarter.at(1, 0) = 1.0f;
    quarter.at(0, 1) = -1.0f;
    quarter.at(2, 2) = 1.0f;
    Transform t;
    // The old scale of 3 must be replaced by the measured 1 and its flag dropped, not merely left
    // alone because the matrix has no scale.
    t.setScale(3.0f);
    t.setFromMatrix(quarter);
    EXPECT_EQ(t.getFlags(), Transform::ROTATION);
    EXPECT_LT(rotationDistance(t.getRotation(), TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 1))),
              1e-6f);

    t.setFromMatrix(Matrix34f::identity());
    EXPECT_EQ(t.getFlags(), 0u);

    // A zero linear part has no rotation to recover: no NaN reaches the transform.
    Matrix34f collapsed;
    // The nine linear elements stay zero and only the x translation is set. Scale is reported as
    // 0, which differs from 1 and so keeps its flag, while the rotation falls back to the
    // identity.
    collapsed.m[9] = 1.0f;
    t.setFromMatrix(collapsed);
    EXPECT_EQ(t.getRotation(), Quor::THE_IDENTITY_QUATERNION);
    EXPECT_EQ(t.getScale(), 0.0f);
    EXPECT_EQ(t.getFlags(), Transform::TRANSLATION | Transform::SCALE);
}

TEST(Transform, ProjectiveMatricesAreRefused) {
    Transform t(Vector3f(1, 2, 3));
    // These are the four bottom-row elements of a column-ordered 4x4 matrix. For 15 the change is
    // from 1 to 0.5; for the others it is from 0. A refusal must leave the transform as it was, so
    // the same t serves all four rounds.
    for (int element : {3, 7, 11, 15}) {
        Matrix44f m;
        m.setIdentity();
        m.m[element] = 0.5f;
        EXPECT_FALSE(t.setFromMatrix4(m)) << element;
        EXPECT_EQ(t.getFlags(), Transform::TRANSLATION);
        EXPECT_EQ(t.getTranslation(), Vector3f(1, 2, 3));
    }
    Matrix44f m;
    m.setIdentity();
    // Element 13 is the y translation, which is allowed to vary. Success replaces the whole old
    // translation, so x and z become 0.
    m.m[13] = 4.0f;
    EXPECT_TRUE(t.setFromMatrix4(m));
    EXPECT_EQ(t.getFlags(), Transform::TRANSLATION);
    EXPECT_EQ(t.getTranslation(), Vector3f(0, 4, 0));
}

TEST(Transform, RotationFromANonUnitAxisPlacesPointsWithoutScaling) {
    Transform t;
    // The axis is 10 long. If that length survived into the stored quaternion, the two routes
    // below could stretch the point instead of keeping it 2 units from the origin.
    t.setRotation(TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 10)));
    Vector3f p(0, 2, 0);
    t.transformPoint(p);
    EXPECT_TRUE(QuorTest::near(p, Vector3f(-2, 0, 0)));
    Matrix34f m;
    t.toMatrix(m);
    Vector3f q;
    m.transformPoint(q, Vector3f(0, 2, 0));
    EXPECT_TRUE(QuorTest::near(q, p));
}
