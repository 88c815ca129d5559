/*
 * Turns calls made on a render context, its targets and its buffers into lines of text in one
 * shared log, so a test can check both what was called and in what order. Buffers and the point
 * and line states hold no log of their own and write through the context's record, while a target
 * keeps its own list and forwards each line. A few calls also store what they were given, such as
 * layers, textures, one matrix per mode and the light count, because later queries are answered
 * from it. The pure queries and the buffer factories add no line.
 */
#include "tests/support/RecordingRenderContext.h"

#include <sstream>
#include "engine/graphics/LineState.h"
#include "engine/graphics/PointState.h"

namespace QuorTest {

using namespace Quor;
using namespace Quor::Graphics;

namespace {

// Stream formatting drops trailing zeros, so 1.0f logs as "1" and 0.5f as "0.5", where
// std::to_string would give "1.000000". The texts that tests compare against depend on this form.
std::string str(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The base class does its real work first, so whatever that work logs through the context stands
// before the "pointState" line.
class RecordingPointState : public PointState {
public:
    explicit RecordingPointState(RecordingRenderContext& context)
        : PointState(context), log_(context) {}
    void begin() override {
        PointState::begin();
        log_.record("pointState.begin");
    }
    void end() override {
        PointState::end();
        log_.record("pointState.end");
    }

private:
    RecordingRenderContext& log_;
};

// Unlike the point state, this one does not call the base class in begin and end, so the log line
// is their whole effect.
class RecordingLineState : public LineState {
public:
    explicit RecordingLineState(RecordingRenderContext& context) : LineState(1.0f), log_(context) {}
    void begin() override { log_.record("lineState.begin"); }
    void end() override { log_.record("lineState.end"); }

private:
    RecordingRenderContext& log_;
};

} // namespace

// ---- Target.

void RecordingRenderTarget::record(const std::string& call) {
    // The target's own list is filled first and regardless of the context. The cast gives null
    // when there is no context or it is of another kind, and then the line stays in this list
    // alone.
    calls.push_back(call);
    if (auto* context = dynamic_cast<RecordingRenderContext*>(getRenderContext()))
        context->record(call);
}

void RecordingRenderTarget::onResize(const TVectorN<2, int>& newSize) {
    // The base class runs first, so getSize below reports the size stored after it has handled the
    // call. The text puts both sizes side by side, which lets a test see whether they agree.
    RenderTarget::onResize(newSize);
    record("onResize(" + std::to_string(newSize[0]) + "," + std::to_string(newSize[1]) +
           ") stored(" + std::to_string(getSize()[0]) + "," + std::to_string(getSize()[1]) + ")");
}

void RecordingRenderTarget::makeCurrent() { record("makeCurrent"); }

void RecordingRenderTarget::swapBuffers() { record("swapBuffers"); }

// ---- Buffers.

RecordingVertexBuffer::RecordingVertexBuffer(RecordingRenderContext& context, uint32_t bytes,
                                             const BufferUsage& usage, uint32_t definition)
    : ResourceBuffer(context, bytes, usage),
      ResourceBuffer_OpenGL(context, bytes, usage, ARRAY_BUFFER_TARGET),
      VertexBuffer(context, bytes, usage, definition),
      ResourceBuffer_OpenGL_Array(context, bytes, usage, ARRAY_BUFFER_TARGET) {}

void RecordingVertexBuffer::bind() {
    // The static_cast holds because the constructor accepts nothing but a RecordingRenderContext.
    auto& context = static_cast<RecordingRenderContext&>(getRenderContext());
    // Only the address is kept, so it is good for no longer than the buffer's block.
    context.boundVertexData = getBlock();
    context.record("bindVertexBuffer");
}

void RecordingVertexBuffer::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    static_cast<RecordingRenderContext&>(getRenderContext())
        .record("drawVertices(" + mode.getName() + "," + std::to_string(first) + "," +
                std::to_string(count) + ")");
}

// ResourceBuffer and ResourceBuffer_OpenGL are virtual bases, so this most derived constructor has
// to initialise them itself. The arguments the intermediate classes would pass to them are
// ignored, which is why the usage and the target are repeated here.
RecordingIndexBuffer::RecordingIndexBuffer(RecordingRenderContext& context, uint32_t bytes,
                                           const BufferUsage& usage, const IndexType& type)
    : ResourceBuffer(context, bytes, usage),
      ResourceBuffer_OpenGL(context, bytes, usage, ELEMENT_ARRAY_BUFFER_TARGET),
      IndexBuffer(context, bytes, usage, type),
      ResourceBuffer_OpenGL_Array(context, bytes, usage, ELEMENT_ARRAY_BUFFER_TARGET) {}

void RecordingIndexBuffer::bind() {
    static_cast<RecordingRenderContext&>(getRenderContext()).record("bindIndexBuffer");
}

void RecordingIndexBuffer::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    static_cast<RecordingRenderContext&>(getRenderContext())
        .record("drawIndices(" + mode.getName() + "," + std::to_string(first) + "," +
                std::to_string(count) + ")");
}

// ---- Context.

RecordingRenderContext::RecordingRenderContext(const Std::Ref<RenderTarget>& firstTarget,
                                               uint32_t units)
    : RenderContext(nullptr, firstTarget, AccessMode::WRITE_ONLY), textureUnits(units) {
    // The target needs its context before its calls can reach this log. The default argument is an
    // empty Ref, hence the test.
    if (firstTarget)
        firstTarget->setRenderContext(this);
    setPointState(new RecordingPointState(*this));
    setLineState(new RecordingLineState(*this));
}

Std::Ref<RecordingRenderTarget> RecordingRenderContext::makeTarget(int width, int height) {
    return Std::Ref<RecordingRenderTarget>(
        new RecordingRenderTarget(this, TVectorN<2, int>(width, height)));
}

int RecordingRenderContext::count(const std::string& prefix) const {
    // A prefix matches as plain text: "setTexture(" counts every unit, and "setTexture(1" would
    // count unit 10 as well as unit 1. An empty prefix counts the whole log.
    int n = 0;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

void RecordingRenderContext::createGeometrySubsystem(Std::Ref<Geometry::GeometrySubsystem>&) {
    record("createGeometrySubsystem");
}

bool RecordingRenderContext::checkError(const char* context) {
    record(std::string("checkError(") + context + ")");
    return true;
}

void RecordingRenderContext::createSystemWindow(Std::Ref<SystemWindow>&, Adapter&,
                                                const TBoundingBox<2, int>&, bool) {
    record("createSystemWindow");
}

void RecordingRenderContext::clear() { record("clear"); }

void RecordingRenderContext::setTexture(uint32_t unit, Texture* texture) {
    record("setTexture(" + std::to_string(unit) + ")");
    // The unit's layer keeps the texture, since the log line names only the unit.
    getUnitLayer(unit).setTexture(texture);
}

void RecordingRenderContext::setScissor(const TBoundingBox<2, int>& box) {
    // The numbers are the two corners, not a corner and a size: a box from (10,20) to (110,70)
    // logs "setScissor(10,20,110,70)".
    record(box.valid
               ? "setScissor(" + std::to_string(box.min[0]) + "," + std::to_string(box.min[1]) +
                     "," + std::to_string(box.max[0]) + "," + std::to_string(box.max[1]) + ")"
               : std::string("setScissor(off)"));
}

void RecordingRenderContext::setDepthRange(float nearValue, float farValue) {
    record("setDepthRange(" + str(nearValue) + "," + str(farValue) + ")");
}

std::unique_ptr<VertexBuffer>
RecordingRenderContext::createVertexBuffer(uint32_t bytes, const BufferUsage& usage,
                                           uint32_t vertexDefinition) {
    // The buffer keeps a reference to this context and logs through it, so the context must
    // outlive it.
    return std::make_unique<RecordingVertexBuffer>(*this, bytes, usage, vertexDefinition);
}

std::unique_ptr<IndexBuffer> RecordingRenderContext::createIndexBuffer(uint32_t bytes,
                                                                       const BufferUsage& usage,
                                                                       const IndexType& type) {
    return std::make_unique<RecordingIndexBuffer>(*this, bytes, usage, type);
}

void RecordingRenderContext::drawPixels(const Image::SoftwareSurface&, const TVectorN<2, int>&) {
    record("drawPixels");
}

void RecordingRenderContext::pushTransform(const MatrixMode& mode, const Transform&) {
    // Only the mode is logged. The transform is dropped and the stored matrices stay as they were,
    // as in the other push, pop, multiply and scale calls here.
    record("pushTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::pushInverseTransform(const MatrixMode& mode, const Transform&) {
    record("pushInverseTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::popTransform(const MatrixMode& mode, const Transform&) {
    record("popTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::pushSetTransform(const MatrixMode& mode, const Transform&) {
    record("pushSetTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::popMatrix(const MatrixMode& mode) {
    record("popMatrix(" + mode.getName() + ")");
}

void RecordingRenderContext::setMatrix(const MatrixMode& mode, const Matrix44f& matrix) {
    record("setMatrix(" + mode.getName() + ")");
    // Replaces the mode's one stored matrix, which getMatrix then returns; there is no stack
    // behind it.
    matrices[mode.getOrdinal()] = matrix;
}

void RecordingRenderContext::setTransform(const MatrixMode& mode, const Transform&) {
    record("setTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::multiplyMatrix(const MatrixMode& mode, const Matrix44f&) {
    record("multiplyMatrix(" + mode.getName() + ")");
}

void RecordingRenderContext::multiplyTransform(const MatrixMode& mode, const Transform&) {
    record("multiplyTransform(" + mode.getName() + ")");
}

void RecordingRenderContext::scale(const MatrixMode& mode, float, float, float) {
    record("scale(" + mode.getName() + ")");
}

void RecordingRenderContext::getMatrix(const MatrixMode& mode, Matrix44f& out) {
    // Looking up with find keeps a query from adding an entry, and a mode that was never set
    // answers with the identity.
    auto found = matrices.find(mode.getOrdinal());
    out = found == matrices.end() ? Matrix44f::identity() : found->second;
}

void RecordingRenderContext::addLight(const Entities::Light&) {
    record("addLight");
    // The count is kept up to date so that getLightCount stays right between addLight and
    // removeLights.
    setLightCount(getLightCount() + 1);
}

void RecordingRenderContext::removeLights(int n) {
    record("removeLights(" + std::to_string(n) + ")");
    // The number is subtracted as given, so callers must not remove more lights than were added.
    setLightCount(getLightCount() - n);
}

void RecordingRenderContext::applyDepthMode(const AccessMode& mode) {
    record("applyDepthMode(" + mode.getName() + ")");
}

void RecordingRenderContext::applyPolygonOffset(float units) {
    record("applyPolygonOffset(" + str(units) + ")");
}

void RecordingRenderContext::applyColor(const float* c) {
    // Reads four floats, so the pointer must reach that many.
    record("applyColor(" + str(c[0]) + "," + str(c[1]) + "," + str(c[2]) + "," + str(c[3]) + ")");
}

void RecordingRenderContext::applyBlendFunction(const BlendFactor& source,
                                                const BlendFactor& destination) {
    record("applyBlendFunction(" + source.getName() + "," + destination.getName() + ")");
}

void RecordingRenderContext::applyLighting(bool enabled) {
    record(std::string("applyLighting(") + (enabled ? "on" : "off") + ")");
}

void RecordingRenderContext::onVertexDefinitionAdded(uint32_t, const VertexDefinition&) {
    // Logged before the throw, so a failed attempt shows in the log too.
    record("onVertexDefinitionAdded");
    if (const char* failure = failNextDefinition) {
        // Cleared before throwing, so one setting fails exactly one definition and the next goes
        // through. The exception is a const char*, and a handler has to catch that type.
        failNextDefinition = nullptr;
        throw failure;
    }
}

void RecordingRenderContext::setLayer(uint32_t unit, const Layer& layer) {
    record("setLayer(" + std::to_string(unit) + ")");
    getUnitLayer(unit).assign(layer);
}

void RecordingRenderContext::beginFrame() { record("beginFrame"); }

void RecordingRenderContext::flush() { record("flush"); }

// Read afresh at each call, so a test can change the public field after construction.
uint32_t RecordingRenderContext::getMaxTextureUnits() { return textureUnits; }

} // namespace QuorTest
