// A render context that draws nothing: every call that reaches the graphics-library side
// (apply hooks, layers, textures, matrices, frame brackets, buffer binds and draws) is
// written to a call log that tests read. No GL context is needed.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/opengl/ResourceBuffer_OpenGL_Array.h"
#include "engine/std/Ref.h"

namespace QuorTest {

class RecordingRenderContext;

// A target that logs into the context that made it; its own log keeps what it saw.
class RecordingRenderTarget : public Quor::Graphics::RenderTarget {
public:
    RecordingRenderTarget(Quor::Graphics::RenderContext* context, const TVectorN<2, int>& size)
        : RenderTarget(context, size) {}

    void onResize(const TVectorN<2, int>& newSize) override;
    void makeCurrent() override;
    void swapBuffers() override;

    // "onResize(w,h) stored(w,h)": the new size and the size stored while it was told.
    std::vector<std::string> calls;

private:
    void record(const std::string& call);
};

// Client-memory buffers whose bind and draw are logged instead of reaching the library.
class RecordingVertexBuffer : public Quor::Graphics::VertexBuffer,
                              public Quor::Graphics::OpenGL::ResourceBuffer_OpenGL_Array {
public:
    RecordingVertexBuffer(RecordingRenderContext& context, uint32_t bytes,
                          const Quor::Graphics::BufferUsage& usage, uint32_t definition);
    void bind() override;
    void draw(const Quor::Graphics::DrawMode& mode, uint32_t first, uint32_t count) override;
    using ResourceBuffer_OpenGL_Array::hasBlock;
};

class RecordingIndexBuffer : public Quor::Graphics::IndexBuffer,
                             public Quor::Graphics::OpenGL::ResourceBuffer_OpenGL_Array {
public:
    RecordingIndexBuffer(RecordingRenderContext& context, uint32_t bytes,
                         const Quor::Graphics::BufferUsage& usage,
                         const Quor::Graphics::IndexType& type);
    void bind() override;
    void draw(const Quor::Graphics::DrawMode& mode, uint32_t first, uint32_t count) override;
    void* getData() override { return getBlock(); }
    using ResourceBuffer_OpenGL_Array::hasBlock;
};

class RecordingRenderContext : public Quor::Graphics::RenderContext {
public:
    // The first target may be none; the context starts, as the OpenGL one does, with depth
    // mode WRITE_ONLY and logging point and line states.
    explicit RecordingRenderContext(
        const Quor::Std::Ref<Quor::Graphics::RenderTarget>& firstTarget = {},
        uint32_t textureUnits = 2);

    // Makes a target of this context (counted; the caller's Ref takes it over).
    Quor::Std::Ref<RecordingRenderTarget> makeTarget(int width, int height);

    std::vector<std::string> calls;
    void record(const std::string& call) { calls.push_back(call); }
    // Calls whose text starts with prefix.
    int count(const std::string& prefix) const;
    void clearCalls() { calls.clear(); }

    uint32_t textureUnits;
    // The next onVertexDefinitionAdded throws this text.
    const char* failNextDefinition = nullptr;
    // The block address the last vertex-buffer bind handed over, as setVertexData would.
    void* boundVertexData = nullptr;
    // What getMatrix answers per mode.
    std::map<uint32_t, Quor::Matrix44f> matrices;

    // The protected hooks, for the tests that drive them directly.
    using RenderContext::applyMaterial;

    void createGeometrySubsystem(Quor::Std::Ref<Quor::Geometry::GeometrySubsystem>& out) override;
    bool checkError(const char* context) override;
    void createSystemWindow(Quor::Std::Ref<Quor::Graphics::SystemWindow>& out,
                            Quor::Graphics::Adapter& adapter,
                            const Quor::TBoundingBox<2, int>& clientRect, bool fullScreen) override;
    void clear() override;
    void setTexture(uint32_t unit, Quor::Graphics::Texture* texture) override;
    void setScissor(const Quor::TBoundingBox<2, int>& box) override;
    void setDepthRange(float nearValue, float farValue) override;
    std::unique_ptr<Quor::Graphics::VertexBuffer>
    createVertexBuffer(uint32_t bytes, const Quor::Graphics::BufferUsage& usage,
                       uint32_t vertexDefinition) override;
    std::unique_ptr<Quor::Graphics::IndexBuffer>
    createIndexBuffer(uint32_t bytes, const Quor::Graphics::BufferUsage& usage,
                      const Quor::Graphics::IndexType& indexType) override;
    void drawPixels(const Quor::Image::SoftwareSurface& surface,
                    const TVectorN<2, int>& position) override;
    void pushTransform(const Quor::Graphics::MatrixMode& mode,
                       const Quor::Transform& transform) override;
    void pushInverseTransform(const Quor::Graphics::MatrixMode& mode,
                              const Quor::Transform& transform) override;
    void popTransform(const Quor::Graphics::MatrixMode& mode,
                      const Quor::Transform& transform) override;
    void pushSetTransform(const Quor::Graphics::MatrixMode& mode,
                          const Quor::Transform& transform) override;
    void popMatrix(const Quor::Graphics::MatrixMode& mode) override;
    void setMatrix(const Quor::Graphics::MatrixMode& mode, const Quor::Matrix44f& matrix) override;
    void setTransform(const Quor::Graphics::MatrixMode& mode,
                      const Quor::Transform& transform) override;
    void multiplyMatrix(const Quor::Graphics::MatrixMode& mode,
                        const Quor::Matrix44f& matrix) override;
    void multiplyTransform(const Quor::Graphics::MatrixMode& mode,
                           const Quor::Transform& transform) override;
    void scale(const Quor::Graphics::MatrixMode& mode, float x, float y, float z) override;
    void getMatrix(const Quor::Graphics::MatrixMode& mode, Quor::Matrix44f& out) override;
    void addLight(const Quor::Entities::Light& light) override;
    void removeLights(int count) override;

protected:
    void applyDepthMode(const Quor::Graphics::AccessMode& mode) override;
    void applyPolygonOffset(float units) override;
    void applyColor(const float* rgba) override;
    void applyBlendFunction(const Quor::Graphics::BlendFactor& source,
                            const Quor::Graphics::BlendFactor& destination) override;
    void applyLighting(bool enabled) override;
    void onVertexDefinitionAdded(uint32_t id,
                                 const Quor::Graphics::VertexDefinition& definition) override;
    void setLayer(uint32_t unit, const Quor::Graphics::Layer& layer) override;
    void beginFrame() override;
    void flush() override;
    uint32_t getMaxTextureUnits() override;
};

} // namespace QuorTest
