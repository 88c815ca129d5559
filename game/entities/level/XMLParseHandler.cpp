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
#include "game/entities/level/Stake.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vantor::Entities {

using Quor::Vector2f;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::DefaultActorParent;
using Quor::Entities::EntityHandle;

namespace {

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
    if (!wasRead) {
        value = defaultValue;
        return;
    }
    if (!isFinite(read))
        throw invalid;
    value = read;
}

bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

Quor::Graphics::TextureManager& textureManager() {
    Quor::Graphics::TextureManager* textures = Engine::getInstance()->getTextureManager();
    if (!textures)
        throw "No texture manager to load the level's maps";
    return *textures;
}

// The part of [lo, hi) of a coordinate that covers cells of the image, as whole cells
// clamped to [0, size); empty when the numbers are not finite.
void cellRange(float lo, float hi, float origin, float cell, uint32_t size, uint32_t& first,
               uint32_t& end) {
    const float a = std::floor((lo - origin) / cell);
    const float b = std::ceil((hi - origin) / cell);
    first = end = 0;
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    const double limit = double(size);
    first = uint32_t(std::clamp(double(a), 0.0, limit));
    end = uint32_t(std::clamp(double(b), 0.0, limit));
}

// 60 % of the pit colour over 40 % of the old one.
uint8_t blend(float pit, uint8_t old) {
    const float diff = float(old) - pit;
    const float v = float(double(pit) + double(diff) * 0.4);
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return uint8_t(v);
}

constexpr float EPSILON = 1e-6f;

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
        description_.hasHorseshoeModelScale = true;
        description_.horseshoeModelScale = horseshoeScale_;
        inHorseshoe_ = false;
    } else if (is(name, "Construct")) {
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
    if (actorCount_ >= MAX_ACTORS)
        throw "Too many actors in the level file";
    if (actorDepth_ >= MAX_ACTOR_DEPTH)
        throw "Actors nested too deeply in the level file";

    Actor* actor = nullptr;
    if (kind == "Pit") {
        auto* pit = new Pit;
        actor = pit;
        try {
            getVector3AttributeOrDefault(attributes, "color", pitColour_, pitColour_,
                                         "Invalid attribute: color");
        } catch (...) {
            pit->destroy();
            throw;
        }
        borderVertexCount_ = 0;
    } else if (kind == "Stake") {
        actor = new Stake;
    } else if (kind == "Camera") {
        auto* camera = new Camera;
        description_.camera = camera;
        auto* outer = new DefaultActorParent;
        auto* inner = new DefaultActorParent;
        outer->setChildrenFollowTerrain(false);
        try {
            addActor(outer);
        } catch (...) {
            inner->destroy();
            camera->destroy();
            throw;
        }
        outer->addChild(EntityHandle<Quor::Entities::Entity>(inner));
        currentActor_ = inner;
        actor = camera;
    } else if (kind == "Dummy") {
        actor = new DefaultActorParent;
    } else if (kind == "Construct") {
        const std::string file = getFileNameAttribute(attributes, "file");
        Quor::Geometry::Construct* construct = nullptr;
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

    addActor(actor);
    ++actorCount_;
    ++actorDepth_;
    readTransform(attributes, actor->editTransform());
}

void XMLParseHandler::addActor(Actor* actor) {
    EntityHandle<Quor::Entities::Entity> handle(actor);
    if (Actor* parent = currentActor_.get()) {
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
            frame.setTranslation(Vector3f(at[0], at[1], 0.0f));
            frame.setRotation(placed.getRotation());
        }
        if (inner)
            inner->editTransform().setTranslation(Vector3f(0.0f, 0.0f, at[2]));
        Quor::Transform bare;
        bare.setScale(placed.getScale());
        camera->setTransform(bare);
        currentActor_ = camera->getGreatGrandparent();
        return;
    }
    if (auto* pit = dynamic_cast<Pit*>(current))
        pits_.emplace_back(pit);
    currentActor_ = current->getParent();
}

void XMLParseHandler::addBorderVertex(const xercesc::Attributes& attributes) {
    auto* pit = dynamic_cast<Pit*>(currentActor_.get());
    if (!pit)
        throw "Unexpected tag 'BorderVertex': No current Pit";
    if (borderVertexCount_ >= MAX_BORDER_VERTICES)
        throw "Too many BorderVertex elements in a Pit";
    Vector2f position;
    getVector2AttributeOrDefault(attributes, "position", position, Vector2f(0.0f, 0.0f),
                                 "Invalid attribute: position");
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
    if (!getStringAttribute(attributes, "filename", file))
        throw "Missing attribute Horseshoe::filename";
    horseshoeModelSafe_ = Quor::Filesystem::isSafeRelativeName(file);
    if (!horseshoeModelSafe_)
        theLogger.print(2, "Refused the file name ").print(2, file).println(2);
    horseshoeModel_ = Config::HorseshoeDescription();
    horseshoeModel_.filename = file;
    readTransform(attributes, horseshoeModel_.transform);
    inHorseshoeConstruct_ = true;
}

// ---- The terrain

void XMLParseHandler::startHeightField(const xercesc::Attributes& attributes) {
    if (currentActor_.get())
        throw "Can't start HeightField inside an Actor";
    if (colourMaps_.size() >= MAX_HEIGHT_FIELDS)
        throw "Too many HeightField elements in the level file";
    Vector3f dimensions;
    if (!getVector3Attribute(attributes, "dimensions", dimensions)) {
        if (getAttribute(attributes, "dimensions"))
            throw "Invalid attribute: dimensions";
        throw "Missing attribute: dimensions";
    }
    // Flat ground has no height scale; anything else must stretch the field over an area.
    if (!isFinite(dimensions) || !(dimensions[0] > 0.0f) || !(dimensions[1] > 0.0f) ||
        dimensions[2] < 0.0f)
        throw "Invalid attribute: dimensions";
    dimensions_ = dimensions;
    getVector3AttributeOrDefault(attributes, "position", heightFieldPosition_, Vector3f(),
                                 "Invalid attribute: position");
    inHeightField_ = true;
}

void XMLParseHandler::endHeightField() {
    const Quor::Filesystem::Path folder = levelFile_.getParent();
    const Quor::Filesystem::Path heightMap(folder, heightMapName_);
    const Quor::Filesystem::Path colourMap(folder, colourMapName_);
    const Quor::Filesystem::Path detailMap(folder, detailMapName_);
    Quor::Graphics::TextureManager& textures = textureManager();

    const Quor::Std::Ref<Quor::Graphics::Texture>& heights =
        textures.get(heightMap, Quor::Graphics::TextureLoadParameters());
    if (!heights || heights->getLevels().empty() || !heights->getLevels()[0]) {
        theLogger.print(2, "Can't load the height map ").print(2, heightMap.getText()).println(2);
        throw "Can't load the height map";
    }
    Quor::Std::Ref<Quor::Geometry::HeightField> field;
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
    if (!detail)
        theLogger.print(3, "Can't load the detail map ").print(3, detailMap.getText()).println(3);

    field->getTransform().setTranslation(heightFieldPosition_);
    Quor::Std::Ref<Quor::Graphics::FullMaterial> material(new Quor::Graphics::FullMaterial);
    material->editLayer(1).setTexture(detail);
    material->editLayer(1).setTexCoordSet(0);
    field->setMaterial(material.get());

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
        Quor::Std::Ref<Quor::Image::SoftwareSurface> surface(
            textures.getLoader()->load(path, options));
        // The painter writes 3 bytes a pixel: anything else is refused, never painted.
        if (!surface || surface->getFormat() != Quor::Image::FORMAT_R8G8B8) {
            theLogger.print(2, "Can't load the colour map ").print(2, path.getText()).println(2);
            throw "Can't load the colour map";
        }
        if (pits_.size() == 1) {
            if (Pit* pit = pits_.front().get()) {
                Quor::Matrix34f intoField, pitWorld;
                field->getTransform().toInverseMatrix(intoField);
                pit->computeWorldMatrix(pitWorld);
                intoField.setProduct(intoField, pitWorld);
                Quor::Transform pitToField;
                pitToField.setFromMatrix(intoField);
                const Vector3f& extent = field->getDimensions();
                paintPit(*surface, pit->getBorder(), pitToField, Vector2f(extent[0], extent[1]),
                         pitColour_);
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
    Vector3f position;
    if (getVector3Attribute(attributes, "position", position)) {
        if (!isFinite(position))
            throw "Invalid attribute: position";
        transform.setTranslation(position);
    }
    readRotation(attributes, transform);
    float scale;
    if (getFloatAttribute(attributes, "scale", scale)) {
        if (!isFinite(scale) || !(scale > 0.0f))
            throw "Invalid attribute: scale";
        transform.setScale(scale);
    }
}

void XMLParseHandler::readRotation(const xercesc::Attributes& attributes,
                                   Quor::Transform& transform) {
    Quor::AxisAngle rotation;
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
    if (!getStringAttribute(attributes, name, file) || file.empty())
        return std::string();
    if (!Quor::Filesystem::isSafeRelativeName(file)) {
        theLogger.print(2, "Refused the file name ").print(2, file).println(2);
        return std::string();
    }
    return file;
}

// ---- Painting the pit

void XMLParseHandler::paintPit(Quor::Image::SoftwareSurface& colourMap,
                               const std::vector<Vector3f>& border,
                               const Quor::Transform& pitToField, const Vector2f& fieldExtent,
                               const Vector3f& pitColour) {
    if (colourMap.getFormat() != Quor::Image::FORMAT_R8G8B8)
        throw "The colour map is not 8-bit red, green, blue";
    const uint32_t width = colourMap.getWidth();
    const uint32_t height = colourMap.getHeight();
    if (width == 0 || height == 0 || border.empty())
        return;

    std::vector<Vector2f> polygon;
    polygon.reserve(border.size());
    Quor::BoundingBox2f bounds;
    for (Vector3f p : border) {
        pitToField.transformPoint(p);
        polygon.emplace_back(p[0], p[1]);
        bounds.include(polygon.back());
    }
    std::vector<uint32_t> indices(polygon.size());
    for (uint32_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    std::vector<Triangle> triangles;
    triangulatePolygon(polygon, indices, triangles);

    const Vector2f origin(-fieldExtent[0] / 2.0f, -fieldExtent[1] / 2.0f);
    const Vector2f cell(fieldExtent[0] / float(width), fieldExtent[1] / float(height));
    uint32_t firstColumn, endColumn, firstRow, endRow;
    cellRange(bounds.min[0] - 1.0f, bounds.max[0] + 1.0f, origin[0], cell[0], width, firstColumn,
              endColumn);
    cellRange(bounds.min[1] - 1.0f, bounds.max[1] + 1.0f, origin[1], cell[1], height, firstRow,
              endRow);

    uint8_t* pixels = colourMap.getData();
    for (uint32_t i = firstRow; i < endRow; ++i) {
        const float y0 = origin[1] + float(i) * cell[1];
        const float y1 = y0 + cell[1];
        for (uint32_t j = firstColumn; j < endColumn; ++j) {
            const float x0 = origin[0] + float(j) * cell[0];
            const float x1 = x0 + cell[0];
            bool paint = false;
            for (const Vector2f& p : polygon)
                if (x0 <= p[0] && p[0] < x1 && y0 <= p[1] && p[1] < y1) {
                    paint = true;
                    break;
                }
            const Vector2f corners[4] = {Vector2f(x0, y0), Vector2f(x1, y1), Vector2f(x0, y1),
                                         Vector2f(x1, y0)};
            for (size_t t = 0; !paint && t < triangles.size(); ++t)
                for (const Vector2f& corner : corners)
                    if (pointInTriangle(polygon, triangles[t], corner)) {
                        paint = true;
                        break;
                    }
            if (!paint)
                continue;
            uint8_t* texel = pixels + (size_t(i) * width + j) * 3;
            for (int k = 0; k < 3; ++k)
                texel[k] = blend(pitColour[k], texel[k]);
        }
    }
}

void XMLParseHandler::triangulatePolygon(const std::vector<Vector2f>& points,
                                         const std::vector<uint32_t>& indices,
                                         std::vector<Triangle>& triangles) {
    triangles.clear();
    std::vector<uint32_t> work = indices;
    const auto unit = [&](uint32_t from, uint32_t to, Vector2f& out) {
        const float dx = points[to][0] - points[from][0], dy = points[to][1] - points[from][1];
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f))
            return false;
        out = Vector2f(dx / length, dy / length);
        return true;
    };
    // Whether the segment from vertex p to vertex q crosses the edge from e0 to e1, neither
    // touching the other's line.
    const auto crosses = [&](uint32_t p, uint32_t q, uint32_t e0, uint32_t e1) {
        const int sp = sideOfLine(points, p, e0, e1), sq = sideOfLine(points, q, e0, e1);
        if (sp == 1 || sq == 1 || sp == sq)
            return false;
        const int s0 = sideOfLine(points, e0, p, q), s1 = sideOfLine(points, e1, p, q);
        return s0 != 1 && s1 != 1 && s0 != s1;
    };

    while (work.size() >= 3) {
        const size_t count = work.size();
        size_t a = count - 2, b = count - 1, c = 0;
        bool clipped = false;
        while (c < count) {
            Vector2f u, w;
            bool ear = unit(work[b], work[a], u) && unit(work[b], work[c], w);
            if (ear) {
                const float dot = u[0] * w[0] + u[1] * w[1];
                ear =
                    std::fabs(std::fabs(dot) - 1.0f) > EPSILON && w[0] * u[1] - w[1] * u[0] > 0.0f;
            }
            for (size_t p = 0; ear && p < count; ++p) {
                if (p == a || p == b)
                    continue;
                if (crosses(work[c], work[a], work[p], work[(p + 1) % count]))
                    ear = false;
            }
            if (ear) {
                triangles.push_back({work[a], work[b], work[c]});
                work.erase(work.begin() + std::ptrdiff_t(b));
                clipped = true;
                break;
            }
            a = b;
            b = c;
            ++c;
        }
        if (!clipped)
            return;
    }
}

bool XMLParseHandler::pointInTriangle(const std::vector<Vector2f>& points, const Triangle& triangle,
                                      const Vector2f& point) {
    const uint32_t edges[3][2] = {
        {triangle.c, triangle.a}, {triangle.a, triangle.b}, {triangle.b, triangle.c}};
    for (const auto& edge : edges) {
        const Vector2f& s = points[edge[0]];
        const Vector2f& t = points[edge[1]];
        const float ex = t[0] - s[0], ey = t[1] - s[1];
        const float qx = point[0] - s[0], qy = point[1] - s[1];
        if (!(ex * qy - ey * qx > 0.0f))
            return false;
    }
    return true;
}

int XMLParseHandler::sideOfLine(const std::vector<Vector2f>& points, uint32_t p, uint32_t s,
                                uint32_t t) {
    const Vector2f& pp = points[p];
    const Vector2f& ps = points[s];
    const float dx = points[t][0] - ps[0], dy = points[t][1] - ps[1];
    if (dx == 0.0f && dy == 0.0f)
        return 1; // a line of no length: nothing crosses it
    const float difference = std::fabs(dy) < std::fabs(dx)
                                 ? pp[1] - (ps[1] + dy * (pp[0] - ps[0]) / dx)
                                 : pp[0] - (ps[0] + dx * (pp[1] - ps[1]) / dy);
    if (std::fabs(difference) <= EPSILON)
        return 1;
    return difference > 0.0f ? 2 : 0;
}

} // namespace Vantor::Entities
