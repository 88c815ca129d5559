/*
 * Turns the start and end events of a level file's elements into a filled level description. The
 * two event methods pick a handler by element name, and what must last between events is held in
 * members: currentActor_ is the innermost open actor, and the flags tell which other elements are
 * open. Actors are attached as soon as their element starts, so that nested ones find their
 * parent, while a terrain is built only at its end, when its map names are known. Colour maps wait
 * for the end of the level, because a pit may come after the terrain it is painted on.
 */
#include "game/entities/level/XMLParseHandler.h"

#include "engine/base/Engine.h"
#include "engine/entities/ConstructActor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/graphics/TextureManager.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/io/Logger.h"
#include "engine/math/AxisAngle.h"
#include "engine/math/TQuaternion.h"
#include "engine/std/ErrorText.h"
#include "game/entities/level/Camera.h"
#include "game/entities/level/LevelDescription.h"
#include "game/entities/level/Pit.h"
#include "game/entities/level/PitBorder.h"
#include "game/entities/level/Stake.h"

#include <cmath>
#include <cstring>

namespace Vantor::Entities {

using Quor::Vector2f;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::DefaultActorParent;
using Quor::Entities::EntityHandle;

namespace {

// The two overloads share a name so that takeOrDefault works for a float and a vector alike. They
// stand before that template because a call with a plain float finds only overloads declared ahead
// of it.
bool isFinite(float v) { return std::isfinite(v); }
template <int N>
bool isFinite(const TVectorN<N, float>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// The value read, or the default when nothing read; a number that isn't finite is refused.
template <class T>
void takeOrDefault(bool wasRead, const T& read, T& value, const T& defaultValue,
                   const char* invalid) {
    // When nothing was read, read may hold no value at all, so this return must come before the
    // finite test.
    if (!wasRead) {
        value = defaultValue;
        return;
    }
    if (!isFinite(read))
        throw invalid;
    value = read;
}

bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Gives a reference, so callers need no null test: a missing manager ends the parse here.
Quor::Graphics::TextureManager& textureManager() {
    Quor::Graphics::TextureManager* textures = Engine::getInstance()->getTextureManager();
    if (!textures)
        throw "No texture manager to load the level's maps";
    return *textures;
}

} // namespace

XMLParseHandler::XMLParseHandler(const Quor::Filesystem::Path& levelFile,
                                 LevelDescription& description)
    : levelFile_(levelFile), description_(description) {}

XMLParseHandler::~XMLParseHandler() = default;

// ---- Elements

void XMLParseHandler::onStartElement(const char* name, const xercesc::Attributes& attributes) {
    if (is(name, "Actor")) {
        startActor(attributes);
    } else if (is(name, "HeightField")) {
        startHeightField(attributes);
    } else if (is(name, "heightmap")) {
        // The map names are only stored here; endHeightField resolves and loads them when the
        // enclosing element closes.
        heightMapName_ = getFileNameAttribute(attributes, "filename");
    } else if (is(name, "colormap")) {
        colourMapName_ = getFileNameAttribute(attributes, "filename");
    } else if (is(name, "detailmap")) {
        detailMapName_ = getFileNameAttribute(attributes, "filename");
    } else if (is(name, "BorderVertex")) {
        addBorderVertex(attributes);
    } else if (is(name, "Horseshoe")) {
        startHorseshoe(attributes);
    } else if (is(name, "Construct")) {
        startHorseshoeConstruct(attributes);
    } else if (is(name, "DustColor")) {
        // The same field is passed as value and as default, so a missing colour leaves the
        // description's current one in place.
        getVector3AttributeOrDefault(attributes, "color", description_.dustColour,
                                     description_.dustColour, "Invalid attribute: color");
    } else if (is(name, "Skybox")) {
        description_.skyBaseName = getFileNameAttribute(attributes, "basename");
        getFloatAttributeOrDefault(attributes, "offsetPercent", description_.skyOffsetPercent, 0.0f,
                                   "Invalid attribute: offsetPercent");
    }
}

void XMLParseHandler::onEndElement(const char* name) {
    if (is(name, "Actor")) {
        endActor();
    } else if (is(name, "HeightField")) {
        endHeightField();
    } else if (is(name, "Horseshoe")) {
        // Set whenever a Horseshoe element closes, even one without a scale: its start has then
        // put 1 into horseshoeScale_.
        description_.hasHorseshoeModelScale = true;
        description_.horseshoeModelScale = horseshoeScale_;
        inHorseshoe_ = false;
    } else if (is(name, "Construct")) {
        // A model whose file name was refused is read to its end like the others and dropped here,
        // so the rest of the level still loads.
        if (inHorseshoeConstruct_ && horseshoeModelSafe_)
            description_.horseshoeModels.push_back(horseshoeModel_);
        inHorseshoeConstruct_ = false;
    } else if (is(name, "Level")) {
        endLevel();
    }
}

// ---- Actors

void XMLParseHandler::startActor(const xercesc::Attributes& attributes) {
    if (inHeightField_)
        throw "Can't start Actor inside a HeightField";
    std::string kind;
    if (!getStringAttribute(attributes, "class", kind))
        kind = "<unknown>";
    // Both limits are tested before anything is made, so a refusal leaves no actor to destroy.
    // With 32 Actor elements open, a 33rd inside them is refused.
    if (actorCount_ >= MAX_ACTORS)
        throw "Too many actors in the level file";
    if (actorDepth_ >= MAX_ACTOR_DEPTH)
        throw "Actors nested too deeply in the level file";

    Actor* actor = nullptr;
    if (kind == "Pit") {
        auto* pit = new Pit;
        actor = pit;
        // The pit belongs to no parent or description yet, so a bad colour must destroy it here
        // before the error goes on. There is one pit colour for the whole file: a Pit without a
        // colour keeps the last one read.
        try {
            getVector3AttributeOrDefault(attributes, "color", pitColour_, pitColour_,
                                         "Invalid attribute: color");
        } catch (...) {
            pit->destroy();
            throw;
        }
        // The count starts again for each Pit, which lets addBorderVertex recognise the first
        // corner of this one.
        borderVertexCount_ = 0;
    } else if (kind == "Stake") {
        actor = new Stake;
    } else if (kind == "Camera") {
        auto* camera = new Camera;
        description_.camera = camera;
        // A Camera element makes three nested actors: the outer parent, the inner parent and the
        // camera itself. endActor later spreads the placement over them.
        auto* outer = new DefaultActorParent;
        auto* inner = new DefaultActorParent;
        outer->setChildrenFollowTerrain(false);
        // If the outer parent can't be attached, addActor has already destroyed it, so only the
        // two actors it doesn't know about are destroyed here.
        try {
            addActor(outer);
        } catch (...) {
            inner->destroy();
            camera->destroy();
            throw;
        }
        outer->addChild(EntityHandle<Quor::Entities::Entity>(inner));
        // With the inner parent current, the common addActor call below hangs the camera under it.
        currentActor_ = inner;
        actor = camera;
    } else if (kind == "Dummy") {
        actor = new DefaultActorParent;
    } else if (kind == "Construct") {
        const std::string file = getFileNameAttribute(attributes, "file");
        Quor::Geometry::Construct* construct = nullptr;
        // Without a usable file name the construct stays null and the actor is still placed, so
        // that actors nested in it keep their parent and its transform.
        if (!file.empty()) {
            const Quor::Std::Ref<Quor::Geometry::Construct>& loaded =
                Engine::getInstance()->getConstructManager()->get(Quor::Filesystem::Path(file));
            // Scenery without its model still plays.
            if (!loaded)
                theLogger.print(2, "Can't load the model ").print(2, file).println(2);
            construct = loaded.get();
        }
        auto* constructActor = new Quor::Entities::ConstructActor;
        constructActor->setConstruct(construct);
        actor = constructActor;
    } else {
        throw "Unrecognized Actor class";
    }

    // Attaching comes before reading the placement: if a placement attribute is invalid and
    // throws, the actor already has an owner. The parents made around a Camera pass through
    // addActor or addChild without being counted, so both counters follow Actor elements, not
    // objects.
    addActor(actor);
    ++actorCount_;
    ++actorDepth_;
    readTransform(attributes, actor->editTransform());
}

void XMLParseHandler::addActor(Actor* actor) {
    EntityHandle<Quor::Entities::Entity> handle(actor);
    if (Actor* parent = currentActor_.get()) {
        // Only a DefaultActorParent can take children; an Actor element nested in any other kind
        // ends the parse.
        auto* holder = dynamic_cast<DefaultActorParent*>(parent);
        if (!holder) {
            actor->destroy();
            throw "Unsupported parent Actor class";
        }
        holder->addChild(handle);
    } else {
        description_.actors.emplace_back(actor);
    }
    currentActor_ = actor;
}

void XMLParseHandler::endActor() {
    Actor* current = currentActor_.get();
    if (!current)
        return;
    --actorDepth_;
    if (auto* camera = dynamic_cast<Camera*>(current)) {
        // The rig: the outer frame stands on the terrain under the camera and turns it, the
        // inner frame (which the outer one does not set down) keeps its height above.
        Quor::Entities::ActorParent* inner = camera->getParent();
        Quor::Entities::ActorParent* outer = camera->getGrandparent();
        const Quor::Transform placed = camera->getTransform();
        const Vector3f& at = placed.getTranslation();
        if (outer) {
            Quor::Transform& frame = outer->editTransform();
            // A camera placed at (5, 7, 2) gives the outer frame (5, 7, 0) and the rotation, the
            // inner frame (0, 0, 2), and keeps nothing but its scale.
            frame.setTranslation(Vector3f(at[0], at[1], 0.0f));
            frame.setRotation(placed.getRotation());
        }
        if (inner)
            inner->editTransform().setTranslation(Vector3f(0.0f, 0.0f, at[2]));
        Quor::Transform bare;
        bare.setScale(placed.getScale());
        camera->setTransform(bare);
        // Steps over both made parents, back to the actor whose element encloses the Camera, or to
        // null at the top level. Taking the plain parent would nest the next sibling inside the
        // camera's own rig.
        currentActor_ = camera->getGreatGrandparent();
        return;
    }
    // Pits are collected as they close; endLevel needs their number to decide whether to paint.
    if (auto* pit = dynamic_cast<Pit*>(current))
        pits_.emplace_back(pit);
    currentActor_ = current->getParent();
}

void XMLParseHandler::addBorderVertex(const xercesc::Attributes& attributes) {
    auto* pit = dynamic_cast<Pit*>(currentActor_.get());
    if (!pit)
        throw "Unexpected tag 'BorderVertex': No current Pit";
    // Tested before the corner is counted: the 256th is accepted and the 257th ends the parse.
    if (borderVertexCount_ >= MAX_BORDER_VERTICES)
        throw "Too many BorderVertex elements in a Pit";
    Vector2f position;
    getVector2AttributeOrDefault(attributes, "position", position, Vector2f(0.0f, 0.0f),
                                 "Invalid attribute: position");
    // The first corner clears the border the Pit was made with, so a Pit element without any
    // BorderVertex keeps that border.
    if (++borderVertexCount_ == 1)
        pit->clearBorder(0);
    pit->addBorderVertex(position[0], position[1]);
}

// ---- Horseshoe models

void XMLParseHandler::startHorseshoe(const xercesc::Attributes& attributes) {
    if (currentActor_.get())
        throw "Can't start Horseshoe inside an Actor";
    if (inHorseshoe_)
        throw "Already within Horseshoe tag";
    getFloatAttributeOrDefault(attributes, "scale", horseshoeScale_, 1.0f,
                               "Invalid attribute: scale");
    // The range test follows the default, so it covers a missing scale, taken as 1, as well as one
    // that was read.
    if (!Config::isHorseshoeScale(horseshoeScale_))
        throw "Invalid attribute: scale";
    inHorseshoe_ = true;
}

void XMLParseHandler::startHorseshoeConstruct(const xercesc::Attributes& attributes) {
    if (currentActor_.get())
        throw "Can't start Horseshoe inside an Actor";
    if (!inHorseshoe_)
        throw "Can't start Construct tag outside a Horseshoe tag";
    if (inHorseshoeConstruct_)
        throw "Already within Horseshoe Construct tag";
    std::string file;
    // A missing name is an error here, while a refused one is only logged and remembered until the
    // end tag. That is why getFileNameAttribute, which gives an empty string for both, is not
    // used.
    if (!getStringAttribute(attributes, "filename", file))
        throw "Missing attribute Horseshoe::filename";
    horseshoeModelSafe_ = Quor::Filesystem::isSafeRelativeName(file);
    if (!horseshoeModelSafe_)
        theLogger.print(2, "Refused the file name ").print(2, file).println(2);
    // Starts from a fresh description because readTransform writes only the attributes it finds:
    // otherwise a Construct without a scale would inherit that of the one before.
    horseshoeModel_ = Config::HorseshoeDescription();
    horseshoeModel_.filename = file;
    readTransform(attributes, horseshoeModel_.transform);
    inHorseshoeConstruct_ = true;
}

// ---- The terrain

void XMLParseHandler::startHeightField(const xercesc::Attributes& attributes) {
    if (currentActor_.get())
        throw "Can't start HeightField inside an Actor";
    // Each finished terrain adds one entry to colourMaps_, so its size is the number of terrains
    // so far.
    if (colourMaps_.size() >= MAX_HEIGHT_FIELDS)
        throw "Too many HeightField elements in the level file";
    Vector3f dimensions;
    if (!getVector3Attribute(attributes, "dimensions", dimensions)) {
        // The reader returns false both for an absent attribute and for one it can't parse;
        // looking the name up again tells which message fits.
        if (getAttribute(attributes, "dimensions"))
            throw "Invalid attribute: dimensions";
        throw "Missing attribute: dimensions";
    }
    // Flat ground has no height scale; anything else must stretch the field over an area.
    if (!isFinite(dimensions) || !(dimensions[0] > 0.0f) || !(dimensions[1] > 0.0f) ||
        dimensions[2] < 0.0f)
        throw "Invalid attribute: dimensions";
    // Stored only after the test, so the field is later built from finite sizes: (100, 80, 0) gets
    // here, (100, 0, 5) does not.
    dimensions_ = dimensions;
    getVector3AttributeOrDefault(attributes, "position", heightFieldPosition_, Vector3f(),
                                 "Invalid attribute: position");
    // From here to the end tag startActor refuses to run, so no actor can be nested in a terrain.
    inHeightField_ = true;
}

void XMLParseHandler::endHeightField() {
    // Map names are relative to the folder of the level file, not to the working directory.
    const Quor::Filesystem::Path folder = levelFile_.getParent();
    const Quor::Filesystem::Path heightMap(folder, heightMapName_);
    const Quor::Filesystem::Path colourMap(folder, colourMapName_);
    const Quor::Filesystem::Path detailMap(folder, detailMapName_);
    Quor::Graphics::TextureManager& textures = textureManager();

    const Quor::Std::Ref<Quor::Graphics::Texture>& heights =
        textures.get(heightMap, Quor::Graphics::TextureLoadParameters());
    // The height map is the one map this method insists on, since the field is built from the
    // image of its first level.
    if (!heights || heights->getLevels().empty() || !heights->getLevels()[0]) {
        theLogger.print(2, "Can't load the height map ").print(2, heightMap.getText()).println(2);
        throw "Can't load the height map";
    }
    Quor::Std::Ref<Quor::Geometry::HeightField> field;
    // The constructor may refuse the image. The catch only adds the file's name and the reason to
    // the log, then passes the same error on to end the parse.
    try {
        field = Quor::Std::Ref<Quor::Geometry::HeightField>(
            new Quor::Geometry::HeightField(heights->getLevels()[0].get(), dimensions_));
    } catch (...) {
        theLogger.print(2, "Can't use the height map ")
            .print(2, heightMap.getText())
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
        throw;
    }

    Quor::Graphics::TextureLoadParameters detailOptions;
    detailOptions.setDetail(true);
    const Quor::Std::Ref<Quor::Graphics::Texture>& detail = textures.get(detailMap, detailOptions);
    // A missing detail map is logged and the terrain goes on without it: layer 1 then gets a null
    // texture.
    if (!detail)
        theLogger.print(3, "Can't load the detail map ").print(3, detailMap.getText()).println(3);

    field->getTransform().setTranslation(heightFieldPosition_);
    Quor::Std::Ref<Quor::Graphics::FullMaterial> material(new Quor::Graphics::FullMaterial);
    // The detail map goes into layer 1; layer 0 stays free for the colour map that endLevel sets.
    material->editLayer(1).setTexture(detail);
    material->editLayer(1).setTexCoordSet(0);
    field->setMaterial(material.get());

    // A later terrain replaces this one in the description, but colourMaps_ keeps them all, so
    // each still gets its colour map.
    description_.heightField = field;
    colourMaps_.emplace_back(field, colourMap);
    inHeightField_ = false;
}

// ---- The end of the file: the colour maps

void XMLParseHandler::endLevel() {
    Quor::Graphics::TextureLoadParameters options;
    options.setFormat(Quor::Image::FORMAT_R8G8B8);
    Quor::Graphics::TextureManager& textures = textureManager();
    for (auto& [field, path] : colourMaps_) {
        // Goes to the loader for a plain surface, not to the manager for a texture, because the
        // pit has to be painted into the pixels before the texture is made from them.
        Quor::Std::Ref<Quor::Image::SoftwareSurface> surface(
            textures.getLoader()->load(path, options));
        // The painter writes 3 bytes a pixel: anything else is refused, never painted.
        if (!surface || surface->getFormat() != Quor::Image::FORMAT_R8G8B8) {
            theLogger.print(2, "Can't load the colour map ").print(2, path.getText()).println(2);
            throw "Can't load the colour map";
        }
        // With no pit, or with two or more, the colour map is used as loaded.
        if (pits_.size() == 1) {
            if (Pit* pit = pits_.front().get()) {
                Quor::Matrix34f intoField, pitWorld;
                // Chains pit to world and world to field: with no rotation or scale, a field at
                // (10, 0, 0) and a pit at (15, 3, 0) give an offset of (5, 3, 0), which places the
                // border relative to the field.
                field->getTransform().toInverseMatrix(intoField);
                pit->computeWorldMatrix(pitWorld);
                intoField.setProduct(intoField, pitWorld);
                Quor::Transform pitToField;
                pitToField.setFromMatrix(intoField);
                const Vector3f& extent = field->getDimensions();
                PitBorder::paintPit(*surface, pit->getBorder(), pitToField,
                                    Vector2f(extent[0], extent[1]), pitColour_);
            }
        }
        Quor::Image::SoftwareSurface* handed = surface.get();
        handed->addRef(); // the manager takes over one reference
        const Quor::Std::Ref<Quor::Graphics::Texture>& texture =
            textures.add(path, options, handed);
        auto* material = dynamic_cast<Quor::Graphics::FullMaterial*>(field->getMaterial());
        if (material) {
            material->editLayer(0).setTexture(texture);
            field->invalidate(); // the vertex layout follows the material's textures
        }
    }
}

// ---- Attributes

void XMLParseHandler::readTransform(const xercesc::Attributes& attributes,
                                    Quor::Transform& transform) {
    // Works on the transform in place: an attribute that is absent or doesn't parse leaves that
    // part as it was, while one that parses to a number out of range throws.
    Vector3f position;
    if (getVector3Attribute(attributes, "position", position)) {
        if (!isFinite(position))
            throw "Invalid attribute: position";
        transform.setTranslation(position);
    }
    readRotation(attributes, transform);
    float scale;
    if (getFloatAttribute(attributes, "scale", scale)) {
        // Zero and negative scales are refused along with infinities and NaN.
        if (!isFinite(scale) || !(scale > 0.0f))
            throw "Invalid attribute: scale";
        transform.setScale(scale);
    }
}

void XMLParseHandler::readRotation(const xercesc::Attributes& attributes,
                                   Quor::Transform& transform) {
    Quor::AxisAngle rotation;
    // A full rotation wins: when it reads, angle is not looked at. An angle alone turns about the
    // z axis, the one heights are measured along.
    if (getRotationAttribute(attributes, "rotation", rotation)) {
        if (!isFinite(rotation.angle) || !isFinite(rotation.axis))
            throw "Invalid attribute: rotation";
        transform.setRotation(Quor::TQuaternion::fromAxisAngle(rotation));
        return;
    }
    float angle;
    if (getFloatAttribute(attributes, "angle", angle)) {
        if (!isFinite(angle))
            throw "Invalid attribute: angle";
        transform.setRotation(Quor::TQuaternion::fromAxisAngle(angle, Vector3f(0.0f, 0.0f, 1.0f)));
    }
}

void XMLParseHandler::getFloatAttributeOrDefault(const xercesc::Attributes& attributes,
                                                 const char* name, float& value, float defaultValue,
                                                 const char* invalid) {
    float read;
    // read is bound by reference, so takeOrDefault sees what the first argument stored, whichever
    // argument is evaluated first. The vector versions below rely on the same.
    takeOrDefault(getFloatAttribute(attributes, name, read), read, value, defaultValue, invalid);
}

void XMLParseHandler::getVector2AttributeOrDefault(const xercesc::Attributes& attributes,
                                                   const char* name, Vector2f& value,
                                                   const Vector2f& defaultValue,
                                                   const char* invalid) {
    Vector2f read;
    takeOrDefault(getVector2Attribute(attributes, name, read), read, value, defaultValue, invalid);
}

void XMLParseHandler::getVector3AttributeOrDefault(const xercesc::Attributes& attributes,
                                                   const char* name, Vector3f& value,
                                                   const Vector3f& defaultValue,
                                                   const char* invalid) {
    Vector3f read;
    takeOrDefault(getVector3Attribute(attributes, name, read), read, value, defaultValue, invalid);
}

std::string XMLParseHandler::getFileNameAttribute(const xercesc::Attributes& attributes,
                                                  const char* name) {
    std::string file;
    // Missing, empty and refused names all come back as an empty string, and only the refused one
    // is logged, so a caller can't tell them apart.
    if (!getStringAttribute(attributes, name, file) || file.empty())
        return std::string();
    if (!Quor::Filesystem::isSafeRelativeName(file)) {
        theLogger.print(2, "Refused the file name ").print(2, file).println(2);
        return std::string();
    }
    return file;
}

} // namespace Vantor::Entities
