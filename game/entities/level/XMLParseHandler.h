// The reader of a level file: reacts to the starts and ends of its elements, makes the
// actors the file places (as new entities, nested as the elements nest), the terrain with
// its maps, the horseshoe models and the sky, and fills a level description with them. When
// the file's "Level" element ends, each terrain gets its colour map, with the pit painted
// into it when the file has exactly one pit.
//
// Every error ends the parse as a thrown text. Whatever the file says, a parse makes at
// most MAX_ACTORS actors nested at most MAX_ACTOR_DEPTH deep, a pit of at most
// MAX_BORDER_VERTICES corners and MAX_HEIGHT_FIELDS terrains, and opens no file outside the
// game's folders.
#pragma once
#include "engine/entities/Actor.h"
#include "engine/entities/EntityHandle.h"
#include "engine/filesystem/Path.h"
#include "engine/geometry/HeightField.h"
#include "engine/math/TVectorN.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "game/config/HorseshoeDescription.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vantor {
class Pit;
}

namespace Vantor::Entities {

class LevelDescription;

class XMLParseHandler : public Quor::BaseSAX2Handler {
public:
    static constexpr std::size_t MAX_ACTORS = 10000;
    static constexpr int MAX_ACTOR_DEPTH = 32;
    static constexpr std::size_t MAX_BORDER_VERTICES = 256;
    // Each terrain loads and paints a colour map at the end; only the last one is used.
    static constexpr std::size_t MAX_HEIGHT_FIELDS = 16;

    // The description is not owned.
    XMLParseHandler(const Quor::Filesystem::Path& levelFile, LevelDescription& description);
    ~XMLParseHandler() override;

    void onStartElement(const char* name, const xercesc::Attributes& attributes) override;
    void onEndElement(const char* name) override;

private:
    void startActor(const xercesc::Attributes& attributes);
    void endActor();
    void startHeightField(const xercesc::Attributes& attributes);
    void endHeightField();
    void startHorseshoe(const xercesc::Attributes& attributes);
    void startHorseshoeConstruct(const xercesc::Attributes& attributes);
    void addBorderVertex(const xercesc::Attributes& attributes);
    void endLevel();

    // Attaches a new actor under the current one (or lists it at the top) and makes it
    // current. An actor that can't be attached is destroyed before the error is thrown.
    void addActor(Quor::Entities::Actor* actor);
    // The placement block: "position", "rotation" or else "angle", "scale".
    void readTransform(const xercesc::Attributes& attributes, Quor::Transform& transform);
    void readRotation(const xercesc::Attributes& attributes, Quor::Transform& transform);

    // The value when the attribute is there and reads, else the default. A value that reads
    // but is not a finite number throws invalid.
    void getFloatAttributeOrDefault(const xercesc::Attributes& attributes, const char* name,
                                    float& value, float defaultValue, const char* invalid);
    void getVector2AttributeOrDefault(const xercesc::Attributes& attributes, const char* name,
                                      Quor::Vector2f& value, const Quor::Vector2f& defaultValue,
                                      const char* invalid);
    void getVector3AttributeOrDefault(const xercesc::Attributes& attributes, const char* name,
                                      Quor::Vector3f& value, const Quor::Vector3f& defaultValue,
                                      const char* invalid);
    // A file name from the file, or empty when it would leave the game's folders (logged).
    std::string getFileNameAttribute(const xercesc::Attributes& attributes, const char* name);

    Quor::Filesystem::Path levelFile_;
    LevelDescription& description_;
    Quor::Entities::EntityHandle<Quor::Entities::Actor> currentActor_;
    Quor::Vector3f heightFieldPosition_;
    bool inHeightField_ = false;
    std::string heightMapName_;
    std::string colourMapName_;
    std::string detailMapName_;
    Quor::Vector3f dimensions_{1.0f, 1.0f, 1.0f};
    Quor::Vector3f pitColour_{200.0f, 140.0f, 20.0f};
    bool inHorseshoe_ = false;
    float horseshoeScale_ = 1.0f;
    bool inHorseshoeConstruct_ = false;
    Config::HorseshoeDescription horseshoeModel_;
    bool horseshoeModelSafe_ = true;
    std::size_t borderVertexCount_ = 0;
    std::vector<Quor::Entities::EntityHandle<Pit>> pits_;
    // Each terrain built, in the order built, with its colour map.
    std::vector<std::pair<Quor::Std::Ref<Quor::Geometry::HeightField>, Quor::Filesystem::Path>>
        colourMaps_;
    std::size_t actorCount_ = 0;
    int actorDepth_ = 0;
};

} // namespace Vantor::Entities
