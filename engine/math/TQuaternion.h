// Rotations as quaternions (w first). A quaternion turns v into the vector part of
// q (0, v) q*, and its matrix is built from the same formula, so both agree.
#pragma once
#include "engine/math/AxisAngle.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TVectorN.h"

#include <cmath>

namespace Quor {

class TQuaternion {
public:
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;

    // A new quaternion is the identity.
    constexpr TQuaternion() = default;
    constexpr TQuaternion(float qw, float qx, float qy, float qz) : w(qw), x(qx), y(qy), z(qz) {}
    explicit TQuaternion(const AxisAngle& rotation) { *this = fromAxisAngle(rotation); }

    void setIdentity() { *this = TQuaternion(); }

    constexpr TQuaternion conjugate() const { return TQuaternion(w, -x, -y, -z); }
    constexpr float dot(const TQuaternion& q) const {
        return w * q.w + x * q.x + y * q.y + z * q.z;
    }
    constexpr float normSquared() const { return dot(*this); }

    // this = a . b: b is applied first. a or b may be this quaternion.
    void setProduct(const TQuaternion& a, const TQuaternion& b) {
        const float pw = a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z);
        const float px = (a.y * b.z - a.z * b.y) + a.w * b.x + b.w * a.x;
        const float py = (a.z * b.x - a.x * b.z) + a.w * b.y + b.w * a.y;
        const float pz = (a.x * b.y - a.y * b.x) + a.w * b.z + b.w * a.z;
        w = pw;
        x = px;
        y = py;
        z = pz;
    }
    friend TQuaternion operator*(const TQuaternion& a, const TQuaternion& b) {
        TQuaternion r;
        r.setProduct(a, b);
        return r;
    }

    // v = vector part of q (0, v) conj, in place.
    static void rotateWithConjugate(const TQuaternion& q, const TQuaternion& conj, Vector3f& v) {
        const TQuaternion p(0.0f, v[0], v[1], v[2]);
        TQuaternion r;
        r.setProduct(q, p);
        r.setProduct(r, conj);
        v = Vector3f(r.x, r.y, r.z);
    }
    // The conjugate is taken as it stands (no division by the norm): rotations are unit.
    void rotate(Vector3f& v) const { rotateWithConjugate(*this, conjugate(), v); }
    void inverseRotate(Vector3f& v) const { rotateWithConjugate(conjugate(), *this, v); }

    // A zero quaternion is left as it is.
    void normalize() {
        const float n2 = normSquared();
        if (n2 == 0.0f)
            return;
        const float inv = 1.0f / std::sqrt(n2);
        w *= inv;
        x *= inv;
        y *= inv;
        z *= inv;
    }

    // The axis is normalised so that an axis of any length gives a pure rotation; an axis of
    // zero length has no direction and gives the identity.
    static TQuaternion fromAxisAngle(float degrees, const Vector3f& axis) {
        const float len2 = axis.lengthSquared();
        if (!(len2 > 0.0f))
            return TQuaternion();
        const float radians = degrees * DEGREES_TO_RADIANS;
        const float half = radians * 0.5f;
        const float s = std::sin(half) / std::sqrt(len2);
        return TQuaternion(std::cos(half), axis[0] * s, axis[1] * s, axis[2] * s);
    }
    static TQuaternion fromAxisAngle(const AxisAngle& rotation) {
        return fromAxisAngle(rotation.angle, rotation.axis);
    }

    AxisAngle toAxisAngle() const {
        const float s = std::sqrt(x * x + y * y + z * z);
        if (s <= 0.000001f)
            return AxisAngle(0.0f, Vector3f(1, 0, 0));
        const float cw = w < -1.0f ? -1.0f : (w > 1.0f ? 1.0f : w);
        return AxisAngle(2.0f * std::acos(cw) * RADIANS_TO_DEGREES, Vector3f(x / s, y / s, z / s));
    }

    // The rotation into the linear part of out, a zero translation. Divides by the norm, so a
    // quaternion that is not of unit length still gives a pure rotation.
    void toMatrix(Matrix34f& out) const {
        const float s = 2.0f / normSquared();
        const float xs = x * s, ys = y * s, zs = z * s;
        float* m = out.m;
        m[0] = 1.0f - (y * ys + z * zs);
        m[1] = x * ys + w * zs;
        m[2] = x * zs - w * ys;
        m[3] = x * ys - w * zs;
        m[4] = 1.0f - (x * xs + z * zs);
        m[5] = y * zs + w * xs;
        m[6] = x * zs + w * ys;
        m[7] = y * zs - w * xs;
        m[8] = 1.0f - (x * xs + y * ys);
        out.fillOutsideBlock(3, 3, 0.0f);
        out.fillDiagonalFrom(3, 1.0f);
    }

    // The rotation of f . (linear part of m), f being 1 / the uniform scale of m.
    static TQuaternion fromRotationMatrix(const Matrix33f& m, float f) {
        return fromLinear([&](int r, int c) { return m.at(r, c); }, f);
    }
    static TQuaternion fromRotationMatrix(const Matrix34f& m, float f) {
        return fromLinear([&](int r, int c) { return m.at(r, c); }, f);
    }
    static TQuaternion fromRotationMatrix(const Matrix44f& m, float f) {
        return fromLinear([&](int r, int c) { return m.at(r, c); }, f);
    }

    // Spherical interpolation along the shorter arc, normalised: t = 1 gives b itself; t = 0
    // gives a or -a (the same rotation), whichever lies on b's side.
    static void slerp(TQuaternion& out, const TQuaternion& a, const TQuaternion& b, float t) {
        TQuaternion from = a;
        float c = a.dot(b);
        if (c < 0.0f) {
            from = TQuaternion(-a.w, -a.x, -a.y, -a.z);
            c = -c;
        }
        float s0, s1;
        if (1.0f - c <= 1e-6f) {
            s0 = 1.0f - t;
            s1 = t;
        } else {
            const float theta = std::acos(c);
            const float sinTheta = std::sin(theta);
            s0 = std::sin((1.0f - t) * theta) / sinTheta;
            s1 = std::sin(t * theta) / sinTheta;
        }
        out = TQuaternion(from.w * s0 + b.w * s1, from.x * s0 + b.x * s1, from.y * s0 + b.y * s1,
                          from.z * s0 + b.z * s1);
        out.normalize();
    }

    friend constexpr bool operator==(const TQuaternion& a, const TQuaternion& b) {
        return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const TQuaternion& a, const TQuaternion& b) {
        return !(a == b);
    }

private:
    // Shoemake's extraction from the elements M(r, c) of a 3x3 block scaled by f.
    template <class Element>
    static TQuaternion fromLinear(Element M, float f) {
        TQuaternion q;
        const float trace = (M(0, 0) + M(1, 1) + M(2, 2)) * f;
        if (trace > 0.0f) {
            const float r = std::sqrt(trace + 1.0f);
            const float g = 0.5f / r;
            q.w = r / 2.0f;
            q.x = (M(2, 1) - M(1, 2)) * f * g;
            q.y = (M(0, 2) - M(2, 0)) * f * g;
            q.z = (M(1, 0) - M(0, 1)) * f * g;
            return q;
        }
        int i = 0;
        if (M(1, 1) > M(0, 0))
            i = 1;
        if (M(2, 2) > M(i, i))
            i = 2;
        static constexpr int next[3] = {1, 2, 0};
        const int j = next[i], k = next[j];
        const float r = std::sqrt((M(i, i) - (M(j, j) + M(k, k))) * f + 1.0f);
        const float g = 0.5f / r;
        float v[3];
        v[i] = r / 2.0f;
        v[j] = (M(i, j) + M(j, i)) * f * g;
        v[k] = (M(i, k) + M(k, i)) * f * g;
        q.w = (M(k, j) - M(j, k)) * f * g;
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
        return q;
    }
};

} // namespace Quor
