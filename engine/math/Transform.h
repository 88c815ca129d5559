// A sparse placement: only the parts that differ from the identity are marked present. A
// point is scaled, then rotated, then translated.
#pragma once
#include "engine/math/Constants.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

#include <cstdint>

namespace Quor {

class Transform {
public:
    // Flag bits; flags 0 is the identity.
    static constexpr uint32_t TRANSLATION = 1;
    static constexpr uint32_t ROTATION = 2;
    static constexpr uint32_t SCALE = 4;

    Transform() = default;
    explicit Transform(const Vector3f& translation) { setTranslation(translation); }

    uint32_t getFlags() const { return flags_; }
    bool isIdentity() const { return flags_ == 0; }
    bool hasTranslation() const { return (flags_ & TRANSLATION) != 0; }
    bool hasRotation() const { return (flags_ & ROTATION) != 0; }
    bool hasScale() const { return (flags_ & SCALE) != 0; }

    // Absent parts read as the zero vector, the identity rotation and 1.
    const Vector3f& getTranslation() const {
        return hasTranslation() ? translation_ : THE_ZERO_VECTOR;
    }
    const TQuaternion& getRotation() const {
        return hasRotation() ? rotation_ : THE_IDENTITY_QUATERNION;
    }
    float getScale() const { return hasScale() ? scale_ : 1.0f; }

    // The setters mark a part present exactly when it differs from the identity.
    void setTranslation(const Vector3f& translation);
    void setRotation(const TQuaternion& rotation);
    void setScale(float scale);

    // The part for writing: an absent part becomes zero or the identity and is marked present;
    // the flag stays set whatever is written through the reference.
    Vector3f& editTranslation();
    TQuaternion& editRotation();

    void toMatrix(Matrix34f& out) const;
    void toInverseMatrix(Matrix34f& out) const;
    // out = in . toMatrix(): this placement applied first. out may be in.
    void concatenate(Matrix34f& out, const Matrix34f& in) const;

    void transformPoint(Vector3f& p) const;
    void inverseTransformPoint(Vector3f& p) const;

    // Decomposes a rotation times a uniform scale plus a translation.
    void setFromMatrix(const Matrix34f& m);
    // The same for a 4x4; false, and nothing changed, when the bottom row is not 0, 0, 0, 1.
    bool setFromMatrix4(const Matrix44f& m);

private:
    uint32_t flags_ = 0;
    Vector3f translation_;
    TQuaternion rotation_;
    float scale_ = 1.0f;
};

static_assert(sizeof(Transform) == 36, "flags, translation, rotation and scale: 36 bytes");

} // namespace Quor
