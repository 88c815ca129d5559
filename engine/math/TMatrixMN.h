// Matrices of M rows and N columns stored column by column (element (r, c) at m[M*c + r], the
// order the graphics library takes). Vectors are columns multiplied from the left; a 3x4
// matrix is an affine placement whose last column is the translation.
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor {

template <int M, int N, class T>
class TMatrixMN {
    static_assert(M >= 1 && N >= 1, "a matrix has rows and columns");

public:
    static constexpr int ROWS = M;
    static constexpr int COLUMNS = N;
    static constexpr int SIZE = M * N;

    T m[M * N];

    // A new matrix is zero.
    constexpr TMatrixMN() : m{} {}

    static TMatrixMN identity() {
        TMatrixMN r;
        r.setIdentity();
        return r;
    }

    T& at(int row, int column) { return m[M * column + row]; }
    const T& at(int row, int column) const { return m[M * column + row]; }

    // Ones on the diagonal, zero elsewhere (for 3x4: identity linear part, zero translation).
    void setIdentity() {
        TVectorN<3, T>::fill(m, SIZE, T(0));
        fillDiagonalFrom(0, T(1));
    }

    // The first three columns times v (3x3, or the linear part of a 3x4).
    void transformVector(TVectorN<3, T>& out, const TVectorN<3, T>& v) const {
        static_assert(M == 3 && N >= 3, "needs three rows and a 3x3 block");
        const T x = v[0], y = v[1], z = v[2];
        for (int i = 0; i < 3; ++i)
            out[i] = m[i] * x + m[3 + i] * y + m[6 + i] * z;
    }
    void transformVector(TVectorN<3, T>& v) const { transformVector(v, v); }

    // Linear part then translation (3x4).
    void transformPoint(TVectorN<3, T>& out, const TVectorN<3, T>& p) const {
        static_assert(M == 3 && N == 4, "affine 3x4 only");
        const T x = p[0], y = p[1], z = p[2];
        for (int i = 0; i < 3; ++i)
            out[i] = m[i] * x + m[3 + i] * y + m[6 + i] * z + m[9 + i];
    }
    void transformPoint(TVectorN<3, T>& p) const { transformPoint(p, p); }

    // this = a . b (b applied first). Square matrices multiply plainly; a 3x4 pair multiplies
    // as affine placements. a or b may be this matrix.
    void setProduct(const TMatrixMN& a, const TMatrixMN& b) {
        static_assert(M == N || N == M + 1, "square or affine matrices only");
        TMatrixMN r;
        for (int c = 0; c < N; ++c) {
            for (int row = 0; row < M; ++row) {
                T sum = T(0);
                for (int k = 0; k < M; ++k)
                    sum += a.at(row, k) * b.at(k, c);
                if (N == M + 1 && c == M)
                    sum += a.at(row, M);
                r.at(row, c) = sum;
            }
        }
        *this = r;
    }

    // In place (square).
    void transpose() {
        static_assert(M == N, "square only");
        for (int c = 1; c < N; ++c)
            for (int row = 0; row < c; ++row) {
                const T t = at(row, c);
                at(row, c) = at(c, row);
                at(c, row) = t;
            }
    }

    // In place, for a 3x4 whose linear part is a rotation times a uniform scale (non-zero).
    void invertRigid() {
        static_assert(M == 3 && N == 4, "affine 3x4 only");
        const T s2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
        T l[9];
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                l[3 * c + row] = at(c, row) / s2;
        const T tx = m[9], ty = m[10], tz = m[11];
        for (int i = 0; i < 9; ++i)
            m[i] = l[i];
        for (int i = 0; i < 3; ++i)
            m[9 + i] = -(l[i] * tx + l[3 + i] * ty + l[6 + i] * tz);
    }

    // The inverse of a symmetric 3x3 into dst (which may be this matrix); a singular matrix
    // (determinant exactly 0) gives the zero matrix.
    void invertSymmetric(TMatrixMN& dst) const {
        static_assert(M == 3 && N == 3, "3x3 only");
        const T det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                      at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                      at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
        TMatrixMN r;
        if (det != T(0)) {
            for (int c = 0; c < 3; ++c)
                for (int row = 0; row <= c; ++row) {
                    const int c1 = (c + 1) % 3, c2 = (c + 2) % 3;
                    const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
                    const T v = (at(c1, r1) * at(c2, r2) - at(c1, r2) * at(c2, r1)) / det;
                    r.at(row, c) = v;
                    r.at(c, row) = v;
                }
        }
        dst = r;
    }

    // Every element outside the top-left rows x columns block = value.
    void fillOutsideBlock(int rows, int columns, T value) {
        for (int c = 0; c < N; ++c)
            for (int row = 0; row < M; ++row)
                if (row >= rows || c >= columns)
                    at(row, c) = value;
    }

    // Diagonal elements from index k on = value.
    void fillDiagonalFrom(int k, T value) {
        for (int i = k; i < M && i < N; ++i)
            at(i, i) = value;
    }

    friend bool operator==(const TMatrixMN& a, const TMatrixMN& b) {
        for (int i = 0; i < SIZE; ++i)
            if (!(a.m[i] == b.m[i]))
                return false;
        return true;
    }
    friend bool operator!=(const TMatrixMN& a, const TMatrixMN& b) { return !(a == b); }
};

using Matrix33f = TMatrixMN<3, 3, float>;
using Matrix34f = TMatrixMN<3, 4, float>;
using Matrix44f = TMatrixMN<4, 4, float>;

} // namespace Quor
