/*
 * Converts a placement between its flagged parts and matrix form, and applies it to points. The
 * setters keep flags_ in step with the stored values, and the other methods test those flags to
 * skip absent parts. Both matrix readers go through the setters, so a part that decomposes to its
 * identity value ends up absent.
 */
#include "engine/math/Transform.h"

#include <cmath>

namespace Quor {

void Transform::setTranslation(const Vector3f& translation) {
    translation_ = translation;
    // The comparison is exact: a tiny but nonzero translation still counts as present.
    if (translation == THE_ZERO_VECTOR)
        flags_ &= ~TRANSLATION;
    else
        flags_ |= TRANSLATION;
}

void Transform::setRotation(const TQuaternion& rotation) {
    rotation_ = rotation;
    if (rotation == THE_IDENTITY_QUATERNION)
        flags_ &= ~ROTATION;
    else
        flags_ |= ROTATION;
}

void Transform::setScale(float scale) {
    scale_ = scale;
    if (scale == 1.0f)
        flags_ &= ~SCALE;
    else
        flags_ |= SCALE;
}

Vector3f& Transform::editTranslation() {
    if (!hasTranslation()) {
        translation_ = THE_ZERO_VECTOR;
        flags_ |= TRANSLATION;
    }
    return translation_;
}

TQuaternion& Transform::editRotation() {
    if (!hasRotation()) {
        rotation_ = THE_IDENTITY_QUATERNION;
        flags_ |= ROTATION;
    }
    return rotation_;
}

void Transform::toMatrix(Matrix34f& out) const {
    if (flags_ == 0) {
        out.setIdentity();
        return;
    }
    if (hasRotation())
        rotation_.toMatrix(out);
    else
        out.setIdentity();
    // Scales only the nine linear elements. The translation in elements 9 to 11 is written
    // afterwards, so it stays unscaled.
    if (hasScale())
        Vector3f::scaleInPlace(out.m, scale_, 9);
    const Vector3f& t = getTranslation();
    out.m[9] = t[0];
    out.m[10] = t[1];
    out.m[11] = t[2];
}

void Transform::toInverseMatrix(Matrix34f& out) const {
    toMatrix(out);
    out.invertRigid();
}

void Transform::concatenate(Matrix34f& out, const Matrix34f& in) const {
    if (flags_ == 0) {
        out = in;
        return;
    }
    Matrix34f mine;
    toMatrix(mine);
    out.setProduct(in, mine);
}

// With scale 2, no rotation and translation (1, 0, 0), the point (3, 0, 0) becomes (6, 0, 0), then
// (7, 0, 0).
void Transform::transformPoint(Vector3f& p) const {
    if (flags_ == 0)
        return;
    if (hasScale())
        p *= scale_;
    if (hasRotation())
        rotation_.rotate(p);
    if (hasTranslation())
        p += translation_;
}

// Undoes the parts in the opposite order to transformPoint: with scale 2 and translation (1, 0,
// 0), (7, 0, 0) goes to (6, 0, 0), then (3, 0, 0). The scale must not be zero.
void Transform::inverseTransformPoint(Vector3f& p) const {
    if (flags_ == 0)
        return;
    if (hasTranslation())
        p -= translation_;
    if (hasRotation())
        rotation_.inverseRotate(p);
    if (hasScale())
        p *= 1.0f / scale_;
}

// A linear part of zero scale has no rotation to recover; it reads as the identity rather
// than as the NaNs that dividing by the scale would give.
void Transform::setFromMatrix(const Matrix34f& m) {
    setTranslation(Vector3f(m.m[9], m.m[10], m.m[11]));
    // The length of the first three elements stands for the whole scale, so the matrix must be
    // uniformly scaled. Elements (0, 2, 0) give scale 2, and 0.5 is passed on to take it out of
    // the rotation.
    const float scale = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
    setRotation(scale > 0.0f ? TQuaternion::fromRotationMatrix(m, 1.0f / scale) : TQuaternion());
    setScale(scale);
}

bool Transform::setFromMatrix4(const Matrix44f& m) {
    // Tested before any setter runs, so a refused matrix leaves this placement untouched. A NaN in
    // the bottom row is refused too.
    if (!(m.m[3] == 0.0f && m.m[7] == 0.0f && m.m[11] == 0.0f && m.m[15] == 1.0f))
        return false;
    setTranslation(Vector3f(m.m[12], m.m[13], m.m[14]));
    const float scale =
        std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2] + m.m[3] * m.m[3]);
    setRotation(scale > 0.0f ? TQuaternion::fromRotationMatrix(m, 1.0f / scale) : TQuaternion());
    setScale(scale);
    return true;
}

} // namespace Quor
