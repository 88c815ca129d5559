// How a surface is drawn: lighting, polygon offset, blend factors, colour and one texture
// layer per texture unit. The render context locks the material it makes current, and a
// locked material refuses changes, so nothing edits what is being drawn with.
#pragma once
#include <cstdint>
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/Layer.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Graphics {

class Material : public Std::ReferencedObjectImpl {
public:
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    virtual bool isLit() const = 0;
    virtual float getPolygonOffset() const = 0;
    virtual const BlendFactor& getBlendSource() const = 0;
    virtual const BlendFactor& getBlendDestination() const = 0;
    // Four floats: red, green, blue, alpha.
    virtual const float* getColor() const = 0;
    virtual bool hasTexture() const = 0;
    virtual const Layer* getLayer(uint32_t unit) const = 0;

    bool isLocked() const { return locked_; }
    // Throws "Cannot modify locked Material" while locked.
    void checkUnlocked() const;

    // None does nothing; locking a locked material throws "Material is already locked".
    static void lock(Material* material);
    // None does nothing; unlocking an unlocked one throws "Material is already unlocked".
    static void unlock(Material* material);

protected:
    Material() = default;
    ~Material() override = default;

private:
    bool locked_ = false;
};

} // namespace Quor::Graphics
