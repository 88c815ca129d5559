/*
 * Caches the drawing state and passes changes on to the implementation's hooks. initialize comes
 * first: it selects the first target, registers the standard vertex layouts and sizes the unit
 * layers. A frame then runs through renderTarget, which draws the desktop between beginFrame and
 * flush. Within it, setMaterial fans out into the lighting, offset, layer, blend and colour
 * setters, and draw picks the buffer. Targets and buffers are held as bare pointers, materials and
 * fonts by reference.
 */
#include "engine/graphics/RenderContext.h"

#include <algorithm>

#include "engine/fonts/FontManager.h"
#include "engine/graphics/GraphicsDriver.h"
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ModifiedTextureMaterial.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/interface/Desktop.h"

namespace Quor::Graphics {

namespace {

struct StandardDefinition {
    const VertexFormat* format;
    VertexDefinition definition;
};

VertexComponent component(const VertexAttribute& attribute, const DataType& type, uint8_t count,
                          uint32_t offset) {
    VertexComponent c;
    c.offset = offset;
    c.attribute = &attribute;
    c.dataType = &type;
    c.count = count;
    c.usageIndex = 0;
    return c;
}

// The layouts behind the standard formats, in the order they are registered.
std::vector<StandardDefinition> standardDefinitions() {
    const VertexAttribute& V = VertexAttribute::VERTEX;
    const VertexAttribute& C = VertexAttribute::COLOR;
    const VertexAttribute& N = VertexAttribute::NORMAL;
    const VertexAttribute& T = VertexAttribute::TEXCOORD;
    const DataType& F = DataType::FLOAT;
    const DataType& B = DataType::BYTE;
    // Each offset adds up the sizes of the components before it, 4 bytes per float and 1 per
    // colour byte: in T2F_C4F_N3F_V3F the colour starts at 8, the normal at 8 + 16 = 24 and the
    // position at 24 + 12 = 36.
    return {
        {&VertexFormat::UNKNOWN, {}},
        {&VertexFormat::V2F, {component(V, F, 2, 0)}},
        {&VertexFormat::V3F, {component(V, F, 3, 0)}},
        {&VertexFormat::C4UB_V2F, {component(C, B, 4, 0), component(V, F, 2, 4)}},
        {&VertexFormat::C4UB_V3F, {component(C, B, 4, 0), component(V, F, 3, 4)}},
        {&VertexFormat::C3F_V3F, {component(C, F, 3, 0), component(V, F, 3, 12)}},
        {&VertexFormat::N3F_V3F, {component(N, F, 3, 0), component(V, F, 3, 12)}},
        {&VertexFormat::C4F_N3F_V3F,
         {component(C, F, 4, 0), component(N, F, 3, 16), component(V, F, 3, 28)}},
        {&VertexFormat::T2F_V3F, {component(T, F, 2, 0), component(V, F, 3, 8)}},
        {&VertexFormat::T2F_C4UB_V3F,
         {component(T, F, 2, 0), component(C, B, 4, 8), component(V, F, 3, 12)}},
        {&VertexFormat::T2F_C3F_V3F,
         {component(T, F, 2, 0), component(C, F, 3, 8), component(V, F, 3, 20)}},
        {&VertexFormat::T2F_N3F_V3F,
         {component(T, F, 2, 0), component(N, F, 3, 8), component(V, F, 3, 20)}},
        {&VertexFormat::T2F_C4F_N3F_V3F,
         {component(T, F, 2, 0), component(C, F, 4, 8), component(N, F, 3, 24),
          component(V, F, 3, 36)}},
    };
}

uint32_t formatCount() { return static_cast<uint32_t>(VertexFormat::values().size()); }

} // namespace

RenderContext::RenderContext(GraphicsDriver* owner, const Std::Ref<RenderTarget>& firstTarget,
                             const AccessMode& initialDepthMode)
    : driver_(owner), depthMode_(&initialDepthMode), defaultMaterial_(new FullMaterial()),
      formatDefinitions_(formatCount(), NO_VERTEX_DEFINITION) {
    if (firstTarget)
        renderTargets_.push_back(firstTarget.get());
}

RenderContext::~RenderContext() {
    if (driver_)
        driver_->removeRenderContext(this);
}

void RenderContext::destroy() {
    fontManager_.reset();
    ReferencedObjectImpl::destroy();
}

// ---- Virtual operations.

bool RenderContext::initialize() {
    // setRenderTarget doesn't store the target itself, so currentTarget_ changes only after the
    // call has succeeded.
    if (!renderTargets_.empty() && renderTargets_.front() != currentTarget_) {
        setRenderTarget(renderTargets_.front());
        currentTarget_ = renderTargets_.front();
    }
    formatDefinitions_.assign(formatCount(), NO_VERTEX_DEFINITION);
    for (const StandardDefinition& standard : standardDefinitions()) {
        // The id comes from the layout's content. Two tables link it to the format: ordinal to id
        // for getVertexDefinition, id to format for getVertexFormat.
        const uint32_t id = standard.definition.computeId();
        registerVertexDefinition(id, standard.definition);
        formatDefinitions_[standard.format->getOrdinal()] = id;
        definitionFormats_[id] = standard.format;
    }
    applyLighting(lightingEnabled_);
    initializeTextureUnits();
    fontManager_ = Std::Ref<Fonts::FontManager>(new Fonts::FontManager(this));
    return true;
}

// Equal layouts give the same id and share one entry. outId keeps its old value when the
// registration throws.
uint32_t RenderContext::createVertexDefinition(uint32_t& outId,
                                               const VertexDefinition& definition) {
    const uint32_t id = definition.computeId();
    registerVertexDefinition(id, definition);
    outId = id;
    return id;
}

// The context doesn't own the buffer, so a buffer must stop being current before it is deleted,
// because draw uses this pointer.
bool RenderContext::setVertexBuffer(VertexBuffer* buffer) {
    if (buffer == currentVertexBuffer_)
        return false;
    currentVertexBuffer_ = buffer;
    if (buffer)
        buffer->bind();
    return true;
}

bool RenderContext::setIndexBuffer(IndexBuffer* buffer) {
    if (buffer == currentIndexBuffer_)
        return false;
    currentIndexBuffer_ = buffer;
    if (buffer)
        buffer->bind();
    return true;
}

void RenderContext::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    ResourceBuffer* source = currentIndexBuffer_;
    if (!source)
        source = currentVertexBuffer_;
    // Nothing to draw from: a draw without buffers draws nothing.
    if (!source)
        return;
    // Primitive classes are single shared objects, so comparing addresses is enough; without a
    // state object the draw runs unbracketed.
    const PrimitiveClass& primitive = mode.getPrimitiveClass();
    PointState* points = &primitive == &PrimitiveClass::POINT ? pointState_.get() : nullptr;
    LineState* lines = &primitive == &PrimitiveClass::LINE ? lineState_.get() : nullptr;
    if (points)
        points->begin();
    if (lines)
        lines->begin();
    source->draw(mode, first, count);
    if (points)
        points->end();
    if (lines)
        lines->end();
}

void RenderContext::getBlendFunction(const BlendFactor*& source,
                                     const BlendFactor*& destination) const {
    source = blendSource_;
    destination = blendDestination_;
}

// The cached pair starts as ONE and ZERO, so setting that pair first doesn't reach the hook. The
// new pair is stored after the hook, so a throw there lets the next call try again.
void RenderContext::setBlendFunction(const BlendFactor& source, const BlendFactor& destination) {
    if (&source == blendSource_ && &destination == blendDestination_)
        return;
    applyBlendFunction(source, destination);
    blendSource_ = &source;
    blendDestination_ = &destination;
}

void RenderContext::setMaterial(Material* material, uint32_t skippedUnit) {
    if (!material)
        material = defaultMaterial_.get();
    if (material == currentMaterial_.get())
        return;
    // The base material becomes the current one, not the wrapper, so the texture is set on every
    // call, even when the base is current already. Passing 0 keeps the base from binding its own
    // layer on unit 0 first.
    if (auto* modified = dynamic_cast<ModifiedTextureMaterial*>(material)) {
        setMaterial(modified->getBaseMaterial().get(), 0);
        setTexture(0, modified->getTexture().get());
        return;
    }
    // Unlocking comes first, while currentMaterial_ still holds its reference: the assignment
    // below may release the last one.
    Material::unlock(currentMaterial_.get());
    currentMaterial_ = material;
    Material::lock(material);
    applyMaterial(*material, skippedUnit);
}

void RenderContext::setPolygonOffset(float units) {
    if (units == polygonOffset_)
        return;
    applyPolygonOffset(units);
    polygonOffset_ = units;
}

// The list holds bare pointers, so a target has to leave it before it dies; RenderTarget::destroy
// calls this. A current target is deselected first, so present can't reach it afterwards.
void RenderContext::removeRenderTarget(RenderTarget* target) {
    if (target == currentTarget_) {
        setRenderTarget(nullptr);
        currentTarget_ = nullptr;
    }
    for (auto it = renderTargets_.begin(); it != renderTargets_.end(); ++it) {
        if (*it == target) {
            renderTargets_.erase(it);
            break;
        }
    }
}

// The hardware's unit count comes from a pure virtual method, so it can't be asked for in the
// constructor. Calling this again resets the cached layers to defaults.
void RenderContext::initializeTextureUnits() {
    unitLayers_.assign(getMaxTextureUnits(), LayerImpl());
}

void RenderContext::present() {
    if (currentTarget_)
        currentTarget_->swapBuffers();
}

void RenderContext::setRenderTarget(RenderTarget* target) {
    if (target && target->getRenderContext() != this)
        throw "Render target was not created by this render context";
    if (target)
        target->makeCurrent();
}

void RenderContext::onVertexDefinitionAdded(uint32_t, const VertexDefinition&) {}

void RenderContext::onVertexDefinitionRemoved(uint32_t, const VertexDefinition&) {}

void RenderContext::applyMaterial(const Material& material, uint32_t skippedUnit) {
    setLightingEnabled(material.isLit());
    setPolygonOffset(material.getPolygonOffset());
    // At most units 0 and 1 are bound. With 4 units, skippedUnit 0 binds unit 1 alone and
    // skippedUnit 2 binds both. The material has to supply a layer for each bound unit, because
    // the result is dereferenced.
    const uint32_t units = std::min<uint32_t>(getTextureUnitCount(), 2);
    for (uint32_t unit = 0; unit < units; ++unit) {
        if (unit == skippedUnit)
            continue;
        setLayer(unit, *material.getLayer(unit));
    }
    setBlendFunction(material.getBlendSource(), material.getBlendDestination());
    const float* c = material.getColor();
    setColor(c[0], c[1], c[2], c[3]);
}

// ---- Non-virtual operations.

void RenderContext::setColor(float red, float green, float blue, float alpha) {
    // color_ starts as all zeros, so without colorApplied_ a first colour of (0, 0, 0, 0) would
    // look unchanged and not be applied.
    if (colorApplied_ && red == color_[0] && green == color_[1] && blue == color_[2] &&
        alpha == color_[3])
        return;
    color_[0] = red;
    color_[1] = green;
    color_[2] = blue;
    color_[3] = alpha;
    colorApplied_ = true;
    applyColor(color_);
}

const AccessMode& RenderContext::setDepthMode(const AccessMode& mode) {
    // This refers to the mode object, not to the depthMode_ pointer, so it still names the old
    // mode after the switch and callers can pass it back to restore it.
    const AccessMode& previous = *depthMode_;
    if (&mode != depthMode_) {
        depthMode_ = &mode;
        applyDepthMode(mode);
    }
    return previous;
}

// The hook follows the combined switch, enabled and a count above 0. While enabled, going from 0
// to 1 lights turns lighting on, 1 to 2 calls nothing, and 2 to 0 turns it off.
void RenderContext::setLightCount(int count) {
    const bool before = lightingEnabled_ && lightCount_ > 0;
    lightCount_ = count;
    const bool after = lightingEnabled_ && lightCount_ > 0;
    if (after != before)
        applyLighting(after);
}

void RenderContext::setLightingEnabled(bool enabled) {
    const bool before = lightingEnabled_ && lightCount_ > 0;
    lightingEnabled_ = enabled;
    const bool after = lightingEnabled_ && lightCount_ > 0;
    if (after != before)
        applyLighting(after);
}

bool RenderContext::getTransform(const MatrixMode& mode, Transform& out) {
    Matrix44f matrix;
    getMatrix(mode, matrix);
    return out.setFromMatrix4(matrix);
}

const VertexFormat& RenderContext::getVertexFormat(uint32_t id) const {
    const auto& formats = VertexFormat::values();
    if (id < formats.size())
        return *formats[id];
    auto found = definitionFormats_.find(id);
    return found == definitionFormats_.end() ? VertexFormat::UNKNOWN : *found->second;
}

const VertexDefinition* RenderContext::getVertexDefinition(uint32_t id) const {
    // An ordinal is first swapped for its content id. The returned pointer stays valid while the
    // entry exists, since map entries don't move.
    if (id < formatDefinitions_.size())
        id = formatDefinitions_[id];
    auto found = vertexDefinitions_.find(id);
    return found == vertexDefinitions_.end() ? nullptr : &found->second;
}

void RenderContext::registerVertexDefinition(uint32_t id, const VertexDefinition& definition) {
    auto inserted = vertexDefinitions_.emplace(id, definition);
    if (!inserted.second)
        return;
    // When the hook throws, the entry has to go again, or the next registration of this id would
    // return early without calling the hook.
    try {
        onVertexDefinitionAdded(id, inserted.first->second);
    } catch (...) {
        vertexDefinitions_.erase(inserted.first);
        throw;
    }
}

// The order matters: the target has to be current before drawing starts, and the flush comes
// before the swap so that the finished frame is shown. A target without a desktop still gets the
// other steps.
void RenderContext::renderTarget(RenderTarget* target) {
    if (target != currentTarget_) {
        setRenderTarget(target);
        currentTarget_ = target;
    }
    beginFrame();
    if (target && target->getDesktop())
        target->getDesktop()->render();
    flush();
    present();
}

void RenderContext::setPointState(PointState* state) {
    // Resetting to the pointer already held would delete the object and leave the context with a
    // dangling pointer.
    if (state != pointState_.get())
        pointState_.reset(state);
}

void RenderContext::setLineState(LineState* state) {
    if (state != lineState_.get())
        lineState_.reset(state);
}

} // namespace Quor::Graphics
