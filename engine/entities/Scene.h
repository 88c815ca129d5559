// An actor parent that also lists the lights placed below it: drawing the scene switches
// them on around its contents, so they light exactly what the scene holds.
#pragma once
#include "engine/entities/DefaultActorParent.h"

#include <vector>

namespace Quor::Entities {

class Light;

class Scene : public DefaultActorParent {
public:
    // Lights call these themselves as they move between scenes. A light added twice is
    // listed twice.
    virtual void addLight(Light* light);
    // Removes the first entry of the light; false when it is not listed.
    virtual bool removeLight(Light* light);
    // The lights on, the scene drawn as an actor, the lights off.
    void render() override;

    const std::vector<Light*>& getLights() const { return lights_; }

private:
    std::vector<Light*> lights_; // not owned, in the order they came
};

} // namespace Quor::Entities
