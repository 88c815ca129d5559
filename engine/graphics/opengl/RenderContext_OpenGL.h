// The render context on OpenGL 1.x and its fixed-function pipeline: matrix stacks, lights,
// texture units, blending, depth, polygon offset, scissor, client-side vertex arrays and
// pixel drawing. It caches every piece of OpenGL state it sets (matrix mode, active units,
// bound buffers, the layer of each unit, the client arrays) and calls OpenGL only when the
// cached value differs, so nothing else may change that state behind its back. The
// platform's subclass makes the OpenGL context and loads the extension entry points.
#pragma once
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"

#include <GL/gl.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Quor::Graphics::OpenGL {

class GraphicsDriver_OpenGL;

// What the fixed-function pipeline needs of a light: its colours, its range (-1 for no
// limit), its spot cutoff in degrees (180 for none), whether it is directional and its
// place in world space.
struct LightParameters {
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float range = -1.0f;
    float spotCutoff = 180.0f;
    bool directional = false;
    float position[3] = {0.0f, 0.0f, 0.0f};
};

// The parameters of a light of the scene.
LightParameters describeLight(const Entities::Light& light);

// The anisotropy the textures may use on the renderer named `renderer`, whose largest is
// `largest`. Mesa's software rasterizer (llvmpipe) can spin for minutes in its anisotropic
// sampling on a nearly edge-on triangle, freezing the game, so there filtering stays plain.
float usableAnisotropy(const std::string& renderer, float largest);

class RenderContext_OpenGL : public RenderContext {
public:
    // ---- Client arrays.

    // The marker of a description never set, and of one cleared: real pointers never
    // equal them, so the next set with data always counts as a change.
    static const void* const POINTER_NEVER_SET;
    static const void* const POINTER_CLEARED;

    // The description of one client array.
    class ArrayPointerInfo {
    public:
        virtual ~ArrayPointerInfo() = default;
        virtual void set(GLint count, GLenum dataType, GLsizei bytesBetween, const void* data,
                         bool apply);
        virtual void clear(bool apply);

        bool isSet() const { return set_; }
        GLint getSize() const { return size; }
        GLenum getType() const { return type; }
        GLsizei getStride() const { return stride; }
        const void* getPointer() const { return pointer; }

    protected:
        bool set_ = false;
        GLint size = 0;
        GLenum type = 0;
        GLsizei stride = 0;
        const void* pointer = POINTER_NEVER_SET;
    };

    // A client array of OpenGL: its enabled flag and pointer as last given to OpenGL. With
    // apply false nothing reaches OpenGL: the cache then follows glInterleavedArrays.
    class ArrayPointerState : public ArrayPointerInfo {
    public:
        explicit ArrayPointerState(GLenum arrayName) : array_(arrayName) {}
        void set(GLint count, GLenum dataType, GLsizei bytesBetween, const void* data,
                 bool apply) override;
        virtual void disable(bool apply);
        // Nothing while the array is not set.
        virtual void applyPointer() = 0;
        GLenum getArray() const { return array_; }

    private:
        GLenum array_;
    };

    class VertexArrayState : public ArrayPointerState {
    public:
        VertexArrayState() : ArrayPointerState(GL_VERTEX_ARRAY) {}
        void applyPointer() override;
    };

    class ColorArrayState : public ArrayPointerState {
    public:
        ColorArrayState() : ArrayPointerState(GL_COLOR_ARRAY) {}
        void applyPointer() override;
    };

    class NormalArrayState : public ArrayPointerState {
    public:
        NormalArrayState() : ArrayPointerState(GL_NORMAL_ARRAY) {}
        void applyPointer() override;
    };

    // The texture-coordinate array of one unit; disabling it makes its unit client-active.
    class TexCoordArrayState : public ArrayPointerState {
    public:
        TexCoordArrayState(RenderContext_OpenGL& owner, int textureUnit)
            : ArrayPointerState(GL_TEXTURE_COORD_ARRAY), context_(&owner), unit_(textureUnit) {}
        void disable(bool apply) override;
        void applyPointer() override;
        int getUnit() const { return unit_; }

    private:
        RenderContext_OpenGL* context_;
        int unit_;
    };

    // Something done to an element of an enabled list.
    template <class T>
    class TFunctor {
    public:
        virtual ~TFunctor() = default;
        virtual void operator()(T& target) = 0;
    };

    template <class T>
    class TArrayInfoEnableDisable : public TFunctor<T> {
    public:
        explicit TArrayInfoEnableDisable(bool applyToLibrary) : apply(applyToLibrary) {}

    protected:
        bool apply;
    };

    // Disables an array state, clears a description.
    template <class T>
    class TArrayInfoDisable : public TArrayInfoEnableDisable<T> {
    public:
        using TArrayInfoEnableDisable<T>::TArrayInfoEnableDisable;
        void operator()(T& target) override { off(target); }

    private:
        void off(ArrayPointerState& state) { state.disable(this->apply); }
        void off(ArrayPointerInfo& info) { info.clear(this->apply); }
    };

    template <class T>
    class TTexArrayInfoRawEnable : public TArrayInfoEnableDisable<T> {
    public:
        TTexArrayInfoRawEnable(bool applyToLibrary, GLint count, GLenum dataType,
                               GLsizei bytesBetween, const void* data)
            : TArrayInfoEnableDisable<T>(applyToLibrary), size_(count), type_(dataType),
              stride_(bytesBetween), pointer_(data) {}
        void operator()(T& target) override {
            target.set(size_, type_, stride_, pointer_, this->apply);
        }

    private:
        GLint size_;
        GLenum type_;
        GLsizei stride_;
        const void* pointer_;
    };

    // Brings a unit's array in line with a coordinate set's description.
    class TexCoordArrayStateCopyUpdate : public TArrayInfoEnableDisable<TexCoordArrayState> {
    public:
        TexCoordArrayStateCopyUpdate(bool applyToLibrary, RenderContext_OpenGL& owner,
                                     const ArrayPointerInfo& description)
            : TArrayInfoEnableDisable(applyToLibrary), context_(owner), source_(description) {}
        void operator()(TexCoordArrayState& target) override;

    private:
        RenderContext_OpenGL& context_;
        const ArrayPointerInfo& source_;
    };

    // Which elements of an array are in use. Each element is in exactly one of three lists:
    // the list numbered by the mode holds those in use, the other of lists 0 and 1 those of
    // the previous pass while a bulk pass runs, and the pending list those not in use. A
    // bulk pass uses what the new pass needs; its end finds, in time proportional to the
    // change, what the previous pass used and this one doesn't.
    template <class T>
    class EnabledList {
    public:
        static constexpr int PENDING = 2;

        explicit EnabledList(bool applyAlways = true) : alwaysApply_(applyAlways) {}

        // Every element pending, in index order.
        void reset(T* firstElement, size_t count);
        void use(T& element, TFunctor<T>& functor);
        // Outside bulk mode only.
        void release(T& element, TFunctor<T>& functor);
        void beginBulk();
        void endBulk(TFunctor<T>& functor);
        bool isBulk() const { return bulk_; }
        int getMode() const { return mode_; }
        // The elements in use; not while a bulk pass runs.
        const std::vector<T*>& getEnabled() const;
        // The list an element is in (0, 1 or PENDING).
        int listOf(const T& element) const { return entries_.at(indexOf(element)).list; }

    private:
        struct Entry {
            size_t position = 0;
            int list = PENDING;
        };

        size_t indexOf(const T& element) const { return static_cast<size_t>(&element - first_); }
        void move(T& element, int target);

        T* first_ = nullptr;
        size_t count_ = 0;
        std::vector<Entry> entries_;
        bool bulk_ = false;
        int mode_ = 0;
        std::vector<T*> lists_[3];
        bool alwaysApply_;
    };

    // ---- Operations.

    // The first target is the window the context draws into.
    RenderContext_OpenGL(GraphicsDriver_OpenGL& driver, const Std::Ref<RenderTarget>& firstTarget);

    bool initialize() override;
    void createGeometrySubsystem(Std::Ref<Geometry::GeometrySubsystem>& out) override;
    bool checkError(const char* context) override;
    void clear() override;
    void setTexture(uint32_t unit, Texture* texture) override;
    void setScissor(const TBoundingBox<2, int>& box) override;
    void setDepthRange(float nearValue, float farValue) override;
    std::unique_ptr<VertexBuffer> createVertexBuffer(uint32_t bytes, const BufferUsage& usage,
                                                     uint32_t vertexDefinition) override;
    std::unique_ptr<IndexBuffer> createIndexBuffer(uint32_t bytes, const BufferUsage& usage,
                                                   const IndexType& indexType) override;
    void drawPixels(const Image::SoftwareSurface& surface,
                    const TVectorN<2, int>& position) override;
    void pushTransform(const MatrixMode& mode, const Transform& transform) override;
    void pushInverseTransform(const MatrixMode& mode, const Transform& transform) override;
    void popTransform(const MatrixMode& mode, const Transform& transform) override;
    void pushSetTransform(const MatrixMode& mode, const Transform& transform) override;
    void popMatrix(const MatrixMode& mode) override;
    void setMatrix(const MatrixMode& mode, const Matrix44f& matrix) override;
    void setTransform(const MatrixMode& mode, const Transform& transform) override;
    void multiplyMatrix(const MatrixMode& mode, const Matrix44f& matrix) override;
    void multiplyTransform(const MatrixMode& mode, const Transform& transform) override;
    void scale(const MatrixMode& mode, float x, float y, float z) override;
    // The current matrix mode stays as it is.
    void getMatrix(const MatrixMode& mode, Matrix44f& out) override;
    void addLight(const Entities::Light& light) override;
    // The light as the next OpenGL light; a range below 1e-6 (but not -1) only counts it, as
    // does a light beyond the library's GL_MAX_LIGHTS. The spot cut-off is clamped to what
    // the library takes (clampSpotCutoff). Each of the two is logged at level 3, once.
    void addLight(const LightParameters& light);
    // 180 (no spot) for 180, anything above it or NaN; else the degrees held in [0, 90].
    static float clampSpotCutoff(float degrees);
    void removeLights(int count) override;
    void initializeTextureUnits() override;
    void setRenderTarget(RenderTarget* target) override;

    virtual uint32_t getBoundBuffer(uint32_t target) const;
    virtual uint32_t getBoundArrayBuffer() const { return boundArrayBuffer_; }
    virtual uint32_t getBoundElementArrayBuffer() const { return boundElementArrayBuffer_; }
    virtual void bindBuffer(uint32_t target, uint32_t id);
    // Returns the id bound before.
    virtual uint32_t bindArrayBuffer(uint32_t id);
    virtual uint32_t bindElementArrayBuffer(uint32_t id);
    // Points the client arrays at data laid out by the vertex definition, enabling those the
    // layout has and disabling the others; force issues the pointers again for the same data.
    virtual void setVertexData(uint32_t vertexDefinition, const void* data, bool force);
    virtual void initializeExtensions();

    // Buffer objects are never used: "GL_ARB_vertex_buffer_object" is always absent.
    bool isExtensionSupported(const std::string& name) const;
    const std::set<std::string>& getExtensions() const { return extensions_; }
    void selectMatrixMode(const MatrixMode& mode);
    const MatrixMode& getSelectedMatrixMode() const { return *matrixMode_; }
    // Translation, then rotation, then scale, into the current matrix.
    void applyTransform(const Transform& transform);
    void setActiveTextureUnit(int unit);
    void setClientActiveTextureUnit(int unit);
    int getActiveTextureUnit() const { return activeUnit_; }
    int getClientActiveTextureUnit() const { return clientActiveUnit_; }
    // The unit's array follows the coordinate set of the unit's cached layer.
    void updateTexCoordArray(uint32_t unit, bool apply);

    SystemWindow* getCurrentWindow() const { return currentWindow_; }
    const void* getCurrentVertexData() const { return currentVertexData_; }
    const EnabledList<TexCoordArrayState>& getUnitArrayList() const { return unitArrayList_; }
    const EnabledList<ArrayPointerInfo>& getCoordSetList() const { return coordSetList_; }
    const ArrayPointerState& getVertexArray() const { return vertexArray_; }
    const ArrayPointerState& getColorArray() const { return colorArray_; }
    const ArrayPointerState& getNormalArray() const { return normalArray_; }
    const TexCoordArrayState& getTexCoordArray(uint32_t unit) const {
        return texCoordArrays_.at(unit);
    }
    const ArrayPointerInfo& getTexCoordSet(uint32_t unit) const { return texCoordSets_.at(unit); }

    GraphicsDriver_OpenGL& getOpenGLDriver() const { return openGLDriver_; }

    // The linear and quadratic attenuation of a light's range (-1: none).
    static void attenuationOf(float range, float& linear, float& quadratic);

protected:
    void applyDepthMode(const AccessMode& mode) override;
    void applyPolygonOffset(float units) override;
    void applyColor(const float* rgba) override;
    void applyBlendFunction(const BlendFactor& source, const BlendFactor& destination) override;
    void applyLighting(bool enabled) override;
    void setLayer(uint32_t unit, const Layer& layer) override;
    // The viewport follows the current target's size.
    void beginFrame() override;
    void flush() override;
    uint32_t getMaxTextureUnits() override;

    ~RenderContext_OpenGL() override;

private:
    void setViewport(const TVectorN<2, int>& size);
    void logDriverInformation();

    GraphicsDriver_OpenGL& openGLDriver_;
    std::set<std::string> extensions_;
    bool multitexture_ = false; // asked once a context: every unit switch needs it
    SystemWindow* currentWindow_;
    const MatrixMode* matrixMode_;
    uint32_t boundArrayBuffer_ = 0;
    uint32_t boundElementArrayBuffer_ = 0;
    const void* currentVertexData_ = POINTER_NEVER_SET;
    ColorArrayState colorArray_;
    NormalArrayState normalArray_;
    VertexArrayState vertexArray_;
    std::vector<TexCoordArrayState> texCoordArrays_;
    std::vector<ArrayPointerInfo> texCoordSets_;
    EnabledList<TexCoordArrayState> unitArrayList_;
    EnabledList<ArrayPointerInfo> coordSetList_;
    int activeUnit_ = -1;
    int clientActiveUnit_ = -1;
    TVectorN<2, int> viewportSize_{-1, -1};
    int maxLights_ = 8; // the library's GL_MAX_LIGHTS, read at initialize
    bool warnedTooManyLights_ = false;
    bool warnedSpotCutoff_ = false;
};

// ---- EnabledList

template <class T>
void RenderContext_OpenGL::EnabledList<T>::reset(T* firstElement, size_t elementCount) {
    first_ = firstElement;
    count_ = elementCount;
    for (std::vector<T*>& list : lists_)
        list.clear();
    entries_.assign(count_, Entry());
    bulk_ = false;
    mode_ = 0;
    for (size_t i = 0; i < count_; ++i) {
        entries_[i] = Entry{i, PENDING};
        lists_[PENDING].push_back(first_ + i);
    }
}

template <class T>
void RenderContext_OpenGL::EnabledList<T>::use(T& element, TFunctor<T>& functor) {
    const Entry& entry = entries_.at(indexOf(element));
    if (entry.list != mode_) {
        if (entry.list == PENDING || alwaysApply_)
            functor(element);
        move(element, mode_);
    } else if (alwaysApply_) {
        functor(element);
    }
}

template <class T>
void RenderContext_OpenGL::EnabledList<T>::release(T& element, TFunctor<T>& functor) {
    if (bulk_)
        return;
    if (entries_.at(indexOf(element)).list == PENDING)
        return;
    functor(element);
    move(element, PENDING);
}

template <class T>
void RenderContext_OpenGL::EnabledList<T>::beginBulk() {
    if (bulk_)
        throw "Can't restart bulk enabling mode";
    bulk_ = true;
    mode_ = 1 - mode_;
}

template <class T>
void RenderContext_OpenGL::EnabledList<T>::endBulk(TFunctor<T>& functor) {
    if (!bulk_)
        throw "Can't end bulk enabling mode.  It hasn't been started.";
    // The list keeps its room for the next pass: a pass allocates nothing once warm.
    std::vector<T*>& unused = lists_[1 - mode_];
    for (T* element : unused) {
        functor(*element);
        Entry& entry = entries_[indexOf(*element)];
        entry.position = lists_[PENDING].size();
        entry.list = PENDING;
        lists_[PENDING].push_back(element);
    }
    unused.clear();
    bulk_ = false;
}

template <class T>
const std::vector<T*>& RenderContext_OpenGL::EnabledList<T>::getEnabled() const {
    if (bulk_)
        throw "Enabled list not well-defined while in bulk enabling mode";
    return lists_[mode_];
}

template <class T>
void RenderContext_OpenGL::EnabledList<T>::move(T& element, int target) {
    Entry& entry = entries_[indexOf(element)];
    std::vector<T*>& from = lists_[entry.list];
    // The last element of the list takes the place of the one that leaves.
    T* last = from.back();
    from[entry.position] = last;
    entries_[indexOf(*last)].position = entry.position;
    from.pop_back();
    entry.position = lists_[target].size();
    entry.list = target;
    lists_[target].push_back(&element);
}

} // namespace Quor::Graphics::OpenGL
