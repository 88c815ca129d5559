// The playing field of one level file: the terrain, the actors the file places (pit,
// stakes, the camera rig, props), one light, the horseshoes in motion, the round's state
// machine and the physics step. The rules make a level when a level of play starts and keep
// it as a child; it is drawn among their children, through their camera.
//
// The file lists and the random choice among them live here too: every "*.xml" in
// "Levels" is a level, named after its file.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "engine/entities/Light.h"
#include "engine/entities/Scene.h"
#include "engine/filesystem/Path.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"
#include "game/config/HorseshoeDescription.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Vantor::Entities {

class Horseshoe;
class LevelOwner;
class Rules;
class State;

class Level : public Quor::Entities::Scene {
public:
    // How far above the terrain under it the level's light stands.
    static constexpr float LIGHT_HEIGHT = 100.0f;
    // The terrain is drawn this far below its true height, so that lines laid exactly on
    // it (shadows, rings) stay in front.
    static constexpr float TERRAIN_DROP = 0.01f;

    // Sets the level up from the file. What setting up throws passes on, after the level
    // let go of everything it made; the reason is logged.
    Level(Quor::Entities::EntityHandle<Rules> rules, const Quor::Filesystem::Path& levelFile);
    ~Level() override;

    // Loads a level file into the level, in place of what an earlier file gave it; the same
    // file (in any case) again changes nothing. A file that lacks a height field, a camera
    // or a stake, or whose maps can't be loaded, is refused with a thrown text and leaves
    // the level as it was.
    void setup(const Quor::Filesystem::Path& levelFile);

    // The check pass: the children, the round's state, the camera's influences, the physics
    // and, in developer mode, the keys that move the camera rig and slow time. False when
    // the round has no state (any more).
    bool update() override;
    // Ends the round's state first, then the children and the level.
    void kill() override;
    // The children, then the terrain, then the horseshoes' shadows.
    void renderContents() override;

    // Installs the next state: it becomes current, the old one exits, the new one enters,
    // then the old one is deleted. The level owns its state. Returns next.
    State* setState(State* next);
    State* getState() const { return state_; }
    bool hasNoState() const { return state_ == nullptr; }

    // Sets every child that follows the terrain down on it and the light high above it.
    void placeOnTerrain();
    // Builds and draws every horseshoe's shadow on the terrain.
    void renderShadows();

    // ---- The physics of the horseshoes in motion.

    // Most collision events one frame answers: far above any throw's, so reaching it means
    // a horseshoe is caught; it is stopped and the frame ends.
    static constexpr uint32_t MAX_EVENTS_PER_FRAME = 10000;

    // The longest physics step. Gravity and the resting contacts act once a step, so a
    // longer frame (a slow or loaded machine) runs as equal steps no longer than this: a
    // throw then flies and lands alike at any frame rate.
    static constexpr float MAX_PHYSICS_STEP = 0.02f;

    // The physics over the game clock's step, in steps of at most MAX_PHYSICS_STEP: each
    // from event to event, then the rest of the step with the force step. A step that is
    // not positive (a paused game) moves nothing.
    void simulate();
    // One physics step of dt; false when the frame's events ran out.
    bool simulateStep(float dt);
    // The earliest contact of any horseshoe in motion within tMax: true, with tMax set to
    // its time and the contacts pending on eventHorseshoe. Horseshoes no longer flying
    // leave the list; one whose state is no finite number, or whose outline has no
    // positive size, is stopped, logged and dropped.
    bool findNextCollision(float& tMax);
    // Moves every horseshoe and the camera by t; last adds the force step.
    void advanceAll(float t, bool last);
    // Gathers the event's contacts in world space and answers them.
    void resolveEvent();
    // A bounce at one or two contacts (with dust and a sound on a hard hit), or a stop.
    void respondToImpact();
    // The event's contacts that stay on the ground become resting contacts.
    void registerRestingContacts(Horseshoe& horseshoe);
    // Carries every horseshoe of the round back to its waiting place under the camera rig
    // along an arc.
    void retrieveHorseshoes();
    // Moves the actor under the parent without moving it in the world.
    void reparentKeepingPlacement(Quor::Entities::ActorParent* parent,
                                  Quor::Entities::EntityHandle<Quor::Entities::Actor> actor);

    Quor::Entities::EntityHandle<Horseshoe> getEventHorseshoe() const { return eventHorseshoe_; }
    uint32_t getEventCount() const { return eventCount_; }
    // The events the last physics step answered.
    uint32_t getLastFrameEventCount() const { return lastFrameEvents_; }

    Quor::Entities::EntityHandle<Rules> getRules() const { return rules_; }
    // The file's name without folders and extension.
    std::string getName() const;
    float getHorseshoeModelScale() const { return horseshoeModelScale_; }
    // False for index -1, or when neither the file nor the settings name a model; an index
    // past the list names the first entry.
    bool getHorseshoeDescription(int32_t index, Config::HorseshoeDescription& out) const;
    const std::vector<Config::HorseshoeDescription>& getHorseshoeModels() const {
        return horseshoeModels_;
    }

    // Horseshoes flying or sliding: the throw appends one, the physics removes it at rest.
    std::vector<Quor::Entities::EntityHandle<Horseshoe>>& getHorseshoesInMotion() {
        return horseshoesInMotion_;
    }
    bool hasNoHorseshoesInMotion() const { return horseshoesInMotion_.empty(); }

    Quor::Geometry::HeightField* getHeightField() const { return heightField_.get(); }
    Quor::Entities::Light* getLight() const { return light_.get(); }
    Quor::Graphics::FullMaterial* getShadowMaterial() const { return shadowMaterial_.get(); }
    const Quor::Filesystem::Path& getPath() const { return path_; }
    bool isPlacementChanged() const { return placementChanged_; }
    // 0 to 255 per channel.
    const Quor::Vector3f& getDustColour() const { return dustColour_; }
    // How the camera looks at the pit between rounds: 15 degrees down about the x axis.
    const Quor::TQuaternion& getCameraRestRotation() const { return cameraRestRotation_; }

    // Every "*.xml" of the storage's "Levels" folder (not its sub-folders), in the listing
    // order; their number.
    static uint32_t listLevelFiles(std::set<Quor::Filesystem::Path>& out);
    // One of them at random; false, and out untouched, when there is none.
    static bool chooseRandomLevelFile(Quor::Filesystem::Path& out);

private:
    // The rules resolved as the level sees them; null when they are gone.
    LevelOwner* getOwner() const;
    // The move keys of developer mode shift the actor around the camera rig; "S" toggles
    // slow motion.
    void applyDeveloperKeys();

    std::vector<Quor::Entities::EntityHandle<Horseshoe>> horseshoesInMotion_;
    Quor::Entities::EntityHandle<Quor::Entities::Light> light_;
    Quor::Std::Ref<Quor::Graphics::FullMaterial> shadowMaterial_;
    std::vector<Quor::Geometry::HeightField::Triangle> shadowTriangles_;
    std::vector<Quor::Geometry::HeightField::Plane> shadowPlanes_;
    std::vector<Quor::Geometry::HeightField::Edge> shadowEdges_;
    std::vector<Quor::Vector3f> shadowPoints_;
    std::vector<Quor::Vector3f> shadowCorners_;
    State* state_ = nullptr; // owned
    Quor::Entities::EntityHandle<Rules> rules_;
    Quor::Std::Ref<Quor::Geometry::HeightField> heightField_;
    Quor::Filesystem::Path path_;
    bool placementChanged_ = true;
    float horseshoeModelScale_ = 1.0f;
    std::vector<Config::HorseshoeDescription> horseshoeModels_;
    Quor::Vector3f dustColour_;
    Quor::TQuaternion cameraRestRotation_;

    // ---- The physics step's working state: the search's scratch lists and the event.
    struct EventPlane {
        Quor::Vector3f normal; // normal . x + offset = 0
        float offset = 0.0f;
    };
    // Stops the horseshoe whose state the physics can't use; false then.
    bool checkPhysicsState(Horseshoe& horseshoe);
    Quor::Entities::EntityHandle<Horseshoe> eventHorseshoe_;
    Quor::BoundingBox3f sweepBox_;
    std::vector<Quor::Geometry::HeightField::Triangle> groundTriangles_;
    std::vector<Quor::Geometry::HeightField::Plane> groundPlanes_;
    std::vector<Quor::Geometry::HeightField::Edge> groundEdges_;
    uint32_t eventCount_ = 0;
    uint32_t eventPoints_[3] = {};
    EventPlane eventPlanes_[3];
    Quor::Geometry::HeightField::Triangle eventTriangles_[3];
    uint32_t lastFrameEvents_ = 0;
};

// Makes the level of the file for the rules; what its construction throws passes on.
Quor::Entities::EntityHandle<Level> createLevel(Quor::Entities::EntityHandle<Rules> rules,
                                                const Quor::Filesystem::Path& levelFile);

} // namespace Vantor::Entities
