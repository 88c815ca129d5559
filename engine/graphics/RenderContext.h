// The engine's one drawing interface. The base keeps the state that is the same for every
// graphics library (render targets, materials, the layer bound on each texture unit, blend
// function, depth mode, polygon offset, colour, lighting, point and line state, the vertex
// definitions) and changes it through non-virtual setters that call the implementation's
// apply hook only when the value really changes, so callers may set the same state for
// every object they draw.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/LayerImpl.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/PointState.h"
#include "engine/graphics/VertexDefinition.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TVectorN.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Entities {
class Light;
}
namespace Quor::Fonts {
class FontManager;
}
namespace Quor::Geometry {
class GeometrySubsystem;
}
namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Graphics {

class Adapter;
class GraphicsDriver;
class IndexBuffer;
class Material;
class RenderTarget;
class SystemWindow;
class Texture;
class VertexBuffer;

class RenderContext : public Std::ReferencedObjectImpl {
public:
    // The id of no vertex definition.
    static constexpr uint32_t NO_VERTEX_DEFINITION = 0xFFFFFFFFu;
    // useMaterial skips this unit, which applyMaterial never binds, so nothing is skipped.
    static constexpr uint32_t NO_SKIPPED_UNIT = 2;

    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The fonts go first, while the context that made their glyphs still stands whole.
    void destroy() override;

    // ---- Virtual operations, in their slot order.

    // Makes the first target current, registers the standard vertex definitions, applies
    // the lighting switch and sizes the texture-unit cache. The implementation calls it
    // from its own initialize after its set-up.
    virtual bool initialize();
    virtual void createGeometrySubsystem(Std::Ref<Geometry::GeometrySubsystem>& out) = 0;
    // Reports a pending library error; true when there was none.
    virtual bool checkError(const char* context) = 0;
    virtual void createSystemWindow(Std::Ref<SystemWindow>& out, Adapter& adapter,
                                    const TBoundingBox<2, int>& clientRect, bool fullScreen) = 0;
    // Clears colour and depth of the current target.
    virtual void clear() = 0;
    virtual void setTexture(uint32_t unit, Texture* texture) = 0;
    virtual FullMaterial* getDefaultMaterial() const { return defaultMaterial_.get(); }
    virtual uint32_t getTextureUnitCount() const {
        return static_cast<uint32_t>(unitLayers_.size());
    }
    // An invalid box switches scissoring off.
    virtual void setScissor(const TBoundingBox<2, int>& box) = 0;
    virtual void setDepthRange(float nearValue, float farValue) = 0;
    // The id is the definition's CRC-32; it is stored in outId and returned.
    virtual uint32_t createVertexDefinition(uint32_t& outId, const VertexDefinition& definition);
    // The caller owns the buffers it asks for.
    virtual std::unique_ptr<VertexBuffer>
    createVertexBuffer(uint32_t bytes, const BufferUsage& usage, uint32_t vertexDefinition) = 0;
    virtual std::unique_ptr<IndexBuffer> createIndexBuffer(uint32_t bytes, const BufferUsage& usage,
                                                           const IndexType& indexType) = 0;
    virtual VertexBuffer* getVertexBuffer() const { return currentVertexBuffer_; }
    virtual IndexBuffer* getIndexBuffer() const { return currentIndexBuffer_; }
    // False when the buffer is current already; else it becomes current and, when not none,
    // is bound.
    virtual bool setVertexBuffer(VertexBuffer* buffer);
    virtual bool setIndexBuffer(IndexBuffer* buffer);
    virtual void drawPixels(const Image::SoftwareSurface& surface,
                            const TVectorN<2, int>& position) = 0;
    // Draws from the current index buffer when there is one, else from the current vertex
    // buffer, bracketed by the point or line state for those primitives.
    virtual void draw(const DrawMode& mode, uint32_t first, uint32_t count);
    virtual PointState* getPointState() const { return pointState_.get(); }
    virtual LineState* getLineState() const { return lineState_.get(); }
    virtual void pushTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void pushInverseTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void popTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void pushSetTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void popMatrix(const MatrixMode& mode) = 0;
    virtual void setMatrix(const MatrixMode& mode, const Matrix44f& matrix) = 0;
    virtual void setTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void multiplyMatrix(const MatrixMode& mode, const Matrix44f& matrix) = 0;
    virtual void multiplyTransform(const MatrixMode& mode, const Transform& transform) = 0;
    virtual void scale(const MatrixMode& mode, float x, float y, float z) = 0;
    virtual void getMatrix(const MatrixMode& mode, Matrix44f& out) = 0;
    virtual void addLight(const Entities::Light& light) = 0;
    virtual void removeLights(int count) = 0;
    virtual void getBlendFunction(const BlendFactor*& source,
                                  const BlendFactor*& destination) const;
    virtual void setBlendFunction(const BlendFactor& source, const BlendFactor& destination);
    // None means the default material. A modified-texture material makes its base material
    // current (unit 0 left alone) and then sets its texture on unit 0.
    virtual void setMaterial(Material* material, uint32_t skippedUnit);
    virtual void setPolygonOffset(float units);
    virtual void removeRenderTarget(RenderTarget* target);
    // One default layer per texture unit the hardware has.
    virtual void initializeTextureUnits();
    virtual void present();
    // Throws "Render target was not created by this render context" for a foreign target.
    virtual void setRenderTarget(RenderTarget* target);

protected:
    virtual void applyDepthMode(const AccessMode& mode) = 0;
    virtual void applyPolygonOffset(float units) = 0;
    virtual void applyColor(const float* rgba) = 0;
    virtual void applyBlendFunction(const BlendFactor& source, const BlendFactor& destination) = 0;
    virtual void applyLighting(bool enabled) = 0;
    // Called after a definition is registered; when it throws, the definition is removed.
    virtual void onVertexDefinitionAdded(uint32_t id, const VertexDefinition& definition);
    virtual void onVertexDefinitionRemoved(uint32_t id, const VertexDefinition& definition);
    virtual void applyMaterial(const Material& material, uint32_t skippedUnit);
    virtual void setLayer(uint32_t unit, const Layer& layer) = 0;
    // Around the drawing of a target's desktop.
    virtual void beginFrame() = 0;
    virtual void flush() = 0;
    virtual uint32_t getMaxTextureUnits() = 0;

public:
    // ---- Non-virtual operations.

    void useMaterial(Material* material) { setMaterial(material, NO_SKIPPED_UNIT); }
    void setColor(float red, float green, float blue, float alpha);
    void setColorRGB(float red, float green, float blue) { setColor(red, green, blue, 1.0f); }
    const AccessMode& getDepthMode() const { return *depthMode_; }
    // Returns the previous mode.
    const AccessMode& setDepthMode(const AccessMode& mode);
    int getLightCount() const { return lightCount_; }
    bool isLightingEnabled() const { return lightingEnabled_; }
    // Lighting is on while the current material is lit and at least one light is set up.
    void setLightCount(int count);
    void setLightingEnabled(bool enabled);
    // False when the matrix is not affine.
    bool getTransform(const MatrixMode& mode, Transform& out);
    float getMaxAnisotropy() const { return maxAnisotropy_; }
    void setMaxAnisotropy(float value) { maxAnisotropy_ = value; }
    uint32_t getCurrentVertexDefinition() const { return currentVertexDefinition_; }
    void setCurrentVertexDefinition(uint32_t id) { currentVertexDefinition_ = id; }
    // The cached layer of a unit; std::out_of_range beyond the units.
    const LayerImpl& getUnitLayer(uint32_t unit) const { return unitLayers_.at(unit); }
    LayerImpl& getUnitLayer(uint32_t unit) { return unitLayers_.at(unit); }
    // An id below the number of formats is a format ordinal; else the format registered
    // behind the id; "UNKNOWN" when there is none.
    const VertexFormat& getVertexFormat(uint32_t id) const;
    // An id below the number of formats names that format's definition; none when unknown.
    const VertexDefinition* getVertexDefinition(uint32_t id) const;
    // An id registered already leaves everything as it is.
    void registerVertexDefinition(uint32_t id, const VertexDefinition& definition);
    // Draws the target's frame: it becomes current when it is not, then the frame start,
    // its desktop, the flush and the buffer swap.
    void renderTarget(RenderTarget* target);
    // Takes ownership; the previous state is deleted unless it is the same object.
    void setPointState(PointState* state);
    void setLineState(LineState* state);

    GraphicsDriver* getDriver() const { return driver_; }
    RenderTarget* getCurrentTarget() const { return currentTarget_; }
    const std::vector<RenderTarget*>& getRenderTargets() const { return renderTargets_; }
    Material* getCurrentMaterial() const { return currentMaterial_.get(); }
    float getPolygonOffset() const { return polygonOffset_; }
    // Made by initialize; none before.
    const Std::Ref<Fonts::FontManager>& getFontManager() const { return fontManager_; }

protected:
    // The first target is registered but not counted; the depth mode is not applied here.
    RenderContext(GraphicsDriver* driver, const Std::Ref<RenderTarget>& firstTarget,
                  const AccessMode& depthMode);
    ~RenderContext() override;

private:
    GraphicsDriver* driver_;
    std::vector<RenderTarget*> renderTargets_;
    RenderTarget* currentTarget_ = nullptr;
    const AccessMode* depthMode_;
    float color_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool colorApplied_ = false; // the first setColor always applies
    Std::Ref<Material> currentMaterial_;
    Std::Ref<FullMaterial> defaultMaterial_;
    std::vector<LayerImpl> unitLayers_;
    const BlendFactor* blendSource_ = &BlendFactor::ONE;
    const BlendFactor* blendDestination_ = &BlendFactor::ZERO;
    std::unique_ptr<PointState> pointState_;
    std::unique_ptr<LineState> lineState_;
    uint32_t currentVertexDefinition_ = NO_VERTEX_DEFINITION;
    VertexBuffer* currentVertexBuffer_ = nullptr;
    IndexBuffer* currentIndexBuffer_ = nullptr;
    std::map<uint32_t, VertexDefinition> vertexDefinitions_;
    std::map<uint32_t, const VertexFormat*> definitionFormats_;
    std::vector<uint32_t> formatDefinitions_;
    float maxAnisotropy_ = 1.0f;
    float polygonOffset_ = 0.0f;
    int lightCount_ = 0;
    bool lightingEnabled_ = false;
    Std::Ref<Fonts::FontManager> fontManager_;
};

} // namespace Quor::Graphics
