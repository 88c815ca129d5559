// Fixed-size vectors of N elements (x, y, z, w) and the element-wise routines that also
// serve matrix storage. Pure value arithmetic: nothing allocates, nothing is hidden.
#pragma once
#include <cmath>
#include <type_traits>

template <int N, class T>
class TVectorN {
    static_assert(N >= 1 && N <= 4, "TVectorN holds 1 to 4 elements");

public:
    static constexpr int SIZE = N;

    // A new vector is zero.
    constexpr TVectorN() : e_{} {}

    // One value per element: TVectorN<3,float>(1, 2, 3).
    template <class... A,
              std::enable_if_t<sizeof...(A) == N && (std::is_arithmetic_v<A> && ...), int> = 0>
    constexpr TVectorN(A... values) : e_{static_cast<T>(values)...} {}

    constexpr T& operator[](int i) { return e_[i]; }
    constexpr const T& operator[](int i) const { return e_[i]; }
    constexpr T* data() { return e_; }
    constexpr const T* data() const { return e_; }

    constexpr T& x() { return e_[0]; }
    constexpr const T& x() const { return e_[0]; }
    constexpr T& y() {
        static_assert(N >= 2, "no y");
        return e_[1];
    }
    constexpr const T& y() const {
        static_assert(N >= 2, "no y");
        return e_[1];
    }
    constexpr T& z() {
        static_assert(N >= 3, "no z");
        return e_[2];
    }
    constexpr const T& z() const {
        static_assert(N >= 3, "no z");
        return e_[2];
    }
    constexpr T& w() {
        static_assert(N >= 4, "no w");
        return e_[3];
    }
    constexpr const T& w() const {
        static_assert(N >= 4, "no w");
        return e_[3];
    }

    // ---- Element-wise routines over a run-time count; dst may be the same array as a source.

    static void fill(T* dst, int count, T value) {
        for (int i = 0; i < count; ++i)
            dst[i] = value;
    }
    static void add(T* dst, const T* a, const T* b, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] = a[i] + b[i];
    }
    static void subtract(T* dst, const T* a, const T* b, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] = a[i] - b[i];
    }
    static void addInPlace(T* dst, const T* src, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] += src[i];
    }
    static void subtractInPlace(T* dst, const T* src, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] -= src[i];
    }
    static void scale(T* dst, const T* src, T s, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] = src[i] * s;
    }
    static void scaleInPlace(T* dst, T s, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] *= s;
    }
    static void divideElements(T* dst, const T* a, const T* b, int count) {
        for (int i = 0; i < count; ++i)
            dst[i] = a[i] / b[i];
    }
    // Adds the dot product to acc; the caller zeroes acc first.
    static void dotAccumulate(T& acc, const T* a, const T* b, int count) {
        for (int i = 0; i < count; ++i)
            acc += a[i] * b[i];
    }
    // 0 when all equal; else the sign of the first element that differs (1: a greater).
    static int compare(const T* a, const T* b, int count) {
        for (int i = 0; i < count; ++i) {
            if (a[i] > b[i])
                return 1;
            if (a[i] < b[i])
                return -1;
        }
        return 0;
    }

    // ---- Whole-vector operations.

    void setZero() { fill(e_, N, T(0)); }
    void negate() {
        for (int i = 0; i < N; ++i)
            e_[i] = -e_[i];
    }
    void setNegation(const TVectorN& v) {
        for (int i = 0; i < N; ++i)
            e_[i] = -v.e_[i];
    }
    T dot(const TVectorN& v) const {
        T acc = T(0);
        dotAccumulate(acc, e_, v.e_, N);
        return acc;
    }
    T lengthSquared() const { return dot(*this); }
    T length() const { return static_cast<T>(std::sqrt(lengthSquared())); }

    TVectorN& operator+=(const TVectorN& v) {
        addInPlace(e_, v.e_, N);
        return *this;
    }
    TVectorN& operator-=(const TVectorN& v) {
        subtractInPlace(e_, v.e_, N);
        return *this;
    }
    TVectorN& operator*=(T s) {
        scaleInPlace(e_, s, N);
        return *this;
    }
    void setSum(const TVectorN& a, const TVectorN& b) { add(e_, a.e_, b.e_, N); }
    void setDifference(const TVectorN& a, const TVectorN& b) { subtract(e_, a.e_, b.e_, N); }

    // this = a x b; a or b may be this vector.
    void setCross(const TVectorN& a, const TVectorN& b) {
        static_assert(N == 3, "the cross product is three-dimensional");
        const T cx = a.e_[1] * b.e_[2] - a.e_[2] * b.e_[1];
        const T cy = a.e_[2] * b.e_[0] - a.e_[0] * b.e_[2];
        const T cz = a.e_[0] * b.e_[1] - a.e_[1] * b.e_[0];
        e_[0] = cx;
        e_[1] = cy;
        e_[2] = cz;
    }
    void addScaled(const TVectorN& v, T s) {
        for (int i = 0; i < N; ++i)
            e_[i] += v.e_[i] * s;
    }
    void subtractScaled(const TVectorN& v, T s) {
        for (int i = 0; i < N; ++i)
            e_[i] -= v.e_[i] * s;
    }
    // this = v / |v|. v must not be zero.
    void normalize(const TVectorN& v) {
        const T len = v.length();
        for (int i = 0; i < N; ++i)
            e_[i] = v.e_[i] / len;
    }
    void normalize() { normalize(*this); }
    // Keeps the direction, takes the length len. This vector must not be zero.
    void setLength(T len) { scaleInPlace(e_, len / length(), N); }

    friend constexpr bool operator==(const TVectorN& a, const TVectorN& b) {
        for (int i = 0; i < N; ++i)
            if (!(a.e_[i] == b.e_[i]))
                return false;
        return true;
    }
    friend constexpr bool operator!=(const TVectorN& a, const TVectorN& b) { return !(a == b); }

    friend TVectorN operator+(TVectorN a, const TVectorN& b) { return a += b; }
    friend TVectorN operator-(TVectorN a, const TVectorN& b) { return a -= b; }
    friend TVectorN operator*(TVectorN a, T s) { return a *= s; }
    friend TVectorN operator*(T s, TVectorN a) { return a *= s; }
    friend TVectorN operator-(TVectorN a) {
        a.negate();
        return a;
    }

private:
    T e_[N];
};

namespace Quor {
using Vector2f = TVectorN<2, float>;
using Vector3f = TVectorN<3, float>;
using Vector4f = TVectorN<4, float>;
using Vector2i = TVectorN<2, int>;
} // namespace Quor
