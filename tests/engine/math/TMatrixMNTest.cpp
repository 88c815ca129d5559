/*
 * Tests column-stored matrices, among them 3x4 placements that apply a linear part and then add
 * their fourth column. Expected results are found by another route than the method under test:
 * products by applying the factors one after the other, inverses by multiplying back to the
 * identity. The random placements combine a rotation, one uniform scale and a translation, the
 * form invertRigid is tried on. Products and inverses written over their own operand must match
 * those with a separate destination.
 */
#include "engine/math/TMatrixMN.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using Quor::Matrix33f;
using Quor::Matrix34f;
using Quor::Matrix44f;
using Quor::Vector3f;

namespace {

// s times a rotation about a unit axis, built by Rodrigues' formula, with translation t.
Matrix34f placement(const Vector3f& axis, float radians, float s, const Vector3f& t) {
    const float c = std::cos(radians), n = std::sin(radians), k = 1.0f - c;
    const float x = axis[0], y = axis[1], z = axis[2];
    // For a quarter turn about z, c = 0, n = 1 and k = 1, which sends (1, 0, 0) to (0, 1, 0). The
    // axis must have length 1, or the result is no rotation.
    const float r[3][3] = {{c + x * x * k, x * y * k - z * n, x * z * k + y * n},
                           {y * x * k + z * n, c + y * y * k, y * z * k - x * n},
                           {z * x * k - y * n, z * y * k + x * n, c + z * z * k}};
    Matrix34f m;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m.at(row, col) = r[row][col] * s;
    for (int i = 0; i < 3; ++i)
        m.at(i, 3) = t[i];
    return m;
}

} // namespace

TEST(TMatrixMN, StorageIsColumnByColumnAndPointsGetLinearPartThenTranslation) {
    Matrix34f m;
    // Each element holds its storage index plus one, so row 1, column 3 reads 1 + 3 * 3 + 1 = 11.
    for (int i = 0; i < 12; ++i)
        m.m[i] = float(i + 1);
    EXPECT_EQ(m.at(2, 0), 3.0f);
    EXPECT_EQ(m.at(0, 1), 4.0f);
    EXPECT_EQ(m.at(1, 3), 11.0f);
    Vector3f p(1, 2, 3), out;
    m.transformPoint(out, p);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(out[i], m.m[i] * 1 + m.m[3 + i] * 2 + m.m[6 + i] * 3 + m.m[9 + i]);
    m.transformVector(p); // in place, translation left out
    EXPECT_EQ(p, out - Vector3f(10, 11, 12));

    Matrix44f g;
    g.setIdentity();
    g.at(0, 3) = 5.0f;
    EXPECT_EQ(g.m[12], 5.0f);
}

TEST(TMatrixMN, IdentityAndFillHelpers) {
    Matrix34f m;
    m.m[9] = 4.0f;
    m.setIdentity();
    const float id[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((TVectorN<3, float>::compare(m.m, id, 12)), 0);
    EXPECT_EQ(m, Matrix34f::identity());

    Matrix34f f;
    TVectorN<3, float>::fill(f.m, 12, 7.0f);
    f.fillOutsideBlock(3, 3, 0.0f); // the translation column only
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(f.m[i], i < 9 ? 7.0f : 0.0f) << i;
    f.fillDiagonalFrom(3, 1.0f); // nothing on a 3x4
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.m[i], 7.0f) << i;
    f.fillDiagonalFrom(1, 2.0f);
    EXPECT_EQ(f.at(0, 0), 7.0f);
    EXPECT_EQ(f.at(1, 1), 2.0f);
    EXPECT_EQ(f.at(2, 2), 2.0f);
    // Keeps the top-left block of 1 row by 2 columns and overwrites the rest, diagonal entries
    // included.
    f.fillOutsideBlock(1, 2, -1.0f);
    EXPECT_EQ(f.at(0, 0), 7.0f);
    EXPECT_EQ(f.at(0, 1), 7.0f);
    EXPECT_EQ(f.at(1, 0), -1.0f);
    EXPECT_EQ(f.at(0, 2), -1.0f);
}

TEST(TMatrixMN, AffineProductAppliesTheRightFactorFirst) {
    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        const Matrix34f a =
            placement(in.axis(), in.uniform(-3, 3), in.uniform(0.2f, 3), in.vector(10));
        const Matrix34f b =
            placement(in.axis(), in.uniform(-3, 3), in.uniform(0.2f, 3), in.vector(10));
        const Vector3f p = in.vector(5);
        Matrix34f ab;
        ab.setProduct(a, b);
        Vector3f viaProduct, viaSteps;
        ab.transformPoint(viaProduct, p);
        b.transformPoint(viaSteps, p);
        a.transformPoint(viaSteps);
        // Two scales of up to 3 and offsets of up to 10 make large coordinates, hence a tolerance
        // wider than the default.
        EXPECT_TRUE(QuorTest::near(viaProduct, viaSteps, 1e-3f)) << trial;

        Matrix34f alias = a; // the destination may be an operand
        alias.setProduct(alias, b);
        // Compared exactly, because writing over an operand may not change the result even by
        // rounding, whichever side it is on.
        EXPECT_EQ(alias, ab);
        alias = b;
        alias.setProduct(a, alias);
        EXPECT_EQ(alias, ab);
    }
}

TEST(TMatrixMN, SquareProductAndTranspose) {
    Matrix33f a, b;
    for (int i = 0; i < 9; ++i) {
        a.m[i] = float(i);
        b.m[i] = float(9 - i);
    }
    Matrix33f ab;
    ab.setProduct(a, b);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(ab.at(r, c), a.at(r, 0) * b.at(0, c) + a.at(r, 1) * b.at(1, c) +
                                             a.at(r, 2) * b.at(2, c));
    Matrix33f t = a;
    t.transpose();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.at(r, c), a.at(c, r));

    Matrix44f g, h;
    g.setIdentity();
    // The bottom row of h becomes 9, 49, 121, 225, so a product that assumed an affine last row
    // would not return h.
    for (int i = 0; i < 16; ++i)
        h.m[i] = float(i * i);
    Matrix44f gh;
    gh.setProduct(g, h);
    EXPECT_EQ(gh, h);
}

TEST(TMatrixMN, RigidInverseUndoesRotationScaleAndTranslation) {
    QuorTest::Inputs in;
    for (int trial = 0; trial < 50; ++trial) {
        const Matrix34f m =
            placement(in.axis(), in.uniform(-3, 3), in.uniform(0.25f, 4), in.vector(10));
        // The scale lies between 0.25 and 4, so it is not 0 and the inverse exists.
        Matrix34f inv = m;
        inv.invertRigid();
        Matrix34f product;
        product.setProduct(inv, m);
        EXPECT_TRUE(QuorTest::near(product, Matrix34f::identity(), 1e-4f)) << trial;
        const Vector3f p = in.vector(5);
        Vector3f q;
        m.transformPoint(q, p);
        inv.transformPoint(q);
        EXPECT_TRUE(QuorTest::near(q, p, 1e-3f)) << trial;
    }
}

TEST(TMatrixMN, SymmetricInverse) {
    Matrix33f a; // symmetric, positive definite
    const float e[9] = {4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5};
    // The values are symmetric, so copying them row by row into column storage gives the same
    // matrix.
    for (int i = 0; i < 9; ++i)
        a.m[i] = e[i];
    Matrix33f inv;
    a.invertSymmetric(inv);
    Matrix33f product;
    product.setProduct(a, inv);
    EXPECT_TRUE(QuorTest::near(product, Matrix33f::identity()));
    EXPECT_EQ(inv.at(0, 2), inv.at(2, 0));

    Matrix33f self = a; // into itself
    self.invertSymmetric(self);
    EXPECT_EQ(self, inv);

    Matrix33f singular; // rank 2
    const float s[9] = {1, 2, 3, 2, 4, 6, 3, 6, 10};
    for (int i = 0; i < 9; ++i)
        singular.m[i] = s[i];
    // Starts as the identity to show that for a zero determinant invertSymmetric overwrites out
    // with the value of a default matrix instead of leaving it alone.
    Matrix33f out = Matrix33f::identity();
    singular.invertSymmetric(out);
    EXPECT_EQ(out, Matrix33f());
}
