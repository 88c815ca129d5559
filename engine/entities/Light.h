// A fixed-function light as an actor. It keeps itself listed with the nearest scene above
// it, which switches it on while the scene's contents are drawn.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/entities/EntityHandle.h"
#include "engine/math/TVectorN.h"

#include <cstdint>

namespace Quor::Entities {

class Scene;

class Light : public Actor {
public:
    static constexpr uint32_t POSITIONAL = 0;
    // The light's position is sent as a direction.
    static constexpr uint32_t DIRECTIONAL = 1;
    // A range of this value means no attenuation.
    static constexpr float UNLIMITED_RANGE = -1.0f;
    // A spot cut-off of this many degrees means no spot.
    static constexpr float NO_SPOT = 180.0f;

    explicit Light(uint32_t type = POSITIONAL);
    // Leaves the scene it is listed with.
    ~Light() override;

    // Leaves the scene it is listed with (the one above the old parent, unless a group above
    // it has moved since), joins the one above the new parent.
    bool setParent(Parent* parent, int32_t index) override;

    void setType(uint32_t type) { type_ = type; }
    uint32_t getType() const { return type_; }
    float getRange() const { return range_; }
    float getSpotCutoff() const { return spotCutoff_; }

    const Vector4f& getAmbient() const { return ambient_; }
    const Vector4f& getDiffuse() const { return diffuse_; }
    const Vector4f& getSpecular() const { return specular_; }
    void setAmbient(const Vector4f& rgba) { ambient_ = rgba; }
    void setDiffuse(const Vector4f& rgba) { diffuse_ = rgba; }
    void setSpecular(const Vector4f& rgba) { specular_ = rgba; }

    // The first scene on the way up from parent (parent itself included); null when none.
    static Scene* findScene(ActorParent* parent);

protected:
    uint32_t type_;
    Vector4f ambient_{0.1f, 0.1f, 0.1f, 0.1f};
    Vector4f specular_{0.6f, 0.6f, 0.6f, 0.6f};
    Vector4f diffuse_{0.7f, 0.7f, 0.7f, 0.7f};
    float range_ = UNLIMITED_RANGE;
    float spotCutoff_ = NO_SPOT;

private:
    void leaveScene();

    // The scene whose list holds this light, by handle: a scene that ended is no scene.
    EntityHandle<Scene> listedIn_;
};

} // namespace Quor::Entities
