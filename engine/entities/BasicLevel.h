// The level a basic game shows: drawn through its camera, behind everything an optional sky
// that turns with the camera but never moves with it.
#pragma once
#include "engine/entities/Camera.h"
#include "engine/entities/DefaultLevel.h"
#include "engine/entities/EntityHandle.h"
#include "engine/geometry/Model.h"
#include "engine/std/Ref.h"

namespace Quor::Entities {

class BasicLevel : public DefaultLevel {
public:
    // Makes the level's camera, which is not one of its children: whoever ends the level
    // decides about the camera.
    explicit BasicLevel(Game* game);

    EntityHandle<Camera> getCamera() const { return camera_; }
    // Destroys the current camera first when asked to.
    void setCamera(EntityHandle<Camera> camera, bool destroyPrevious);
    // Takes a reference on the new sky (none for no sky) and releases the previous one.
    void setSkyModel(Geometry::Model* sky);
    Geometry::Model* getSkyModel() const { return skyModel_.get(); }

    // The sky, then the children under the inverse of the camera's world placement. A level
    // whose camera is gone draws nothing.
    void render() override;

private:
    EntityHandle<Camera> camera_;
    Std::Ref<Geometry::Model> skyModel_;
};

} // namespace Quor::Entities
