// What a level file describes, as its reader leaves it for the level to take apart: the
// terrain, the actors it made (top-level ones listed, the rest their children), the camera,
// the horseshoe models and scale, the sky and the dust colour.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/entities/EntityHandle.h"
#include "engine/filesystem/Path.h"
#include "engine/geometry/HeightField.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"
#include "game/config/HorseshoeDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantor::Entities {

class LevelDescription {
public:
    LevelDescription() = default;
    LevelDescription(const LevelDescription&) = delete;
    LevelDescription& operator=(const LevelDescription&) = delete;
    // Releases the terrain; the actors are entities and stay.
    ~LevelDescription() = default;

    // The file's scale when it has a "Horseshoe" element, else the settings' default.
    float getHorseshoeModelScale() const;
    // Destroys the listed actors with everything below them, for a description that is
    // thrown away before a level took its actors.
    void destroyActors();

    Quor::Std::Ref<Quor::Geometry::HeightField> heightField;
    // The last camera of the file.
    Quor::Entities::EntityHandle<Quor::Entities::Actor> camera;
    // The file's top-level actors, in file order.
    std::vector<Quor::Entities::EntityHandle<Quor::Entities::Actor>> actors;
    // Relative to the level file's folder.
    std::string skyBaseName;
    float skyOffsetPercent = 0.0f;
    bool hasHorseshoeModelScale = false;
    float horseshoeModelScale = 1.0f;
    std::vector<Config::HorseshoeDescription> horseshoeModels;
    // 0 to 255 per channel.
    Quor::Vector3f dustColour{169.0f, 139.0f, 81.0f};
};

// The largest level file read. The shipped levels are a few kilobytes; a level of thousands
// of actors is still well within this, and the reader's own counts refuse more than a level
// can hold.
constexpr uint64_t MAX_LEVEL_FILE_SIZE = uint64_t(16) << 20;

// Reads a level file from the engine's storage. None when the file defines no height field
// (what it made is destroyed then); the file's errors are thrown as texts, and what the
// reader made is destroyed before they pass on.
std::unique_ptr<LevelDescription> loadLevelFile(const Quor::Filesystem::Path& file);

} // namespace Vantor::Entities
