/*
 * Drives the fixed-function OpenGL pipeline while shadowing much of its state, so that repeated
 * settings can be skipped. Initialisation makes the context current, sets defaults, reads the
 * extensions and only then builds the state objects that ask about them. For drawing,
 * setVertexData points the client arrays at a block of vertices and setLayer gives each unit its
 * texture and coordinate set; the two meet in updateTexCoordArray. The shadowed values hold only
 * while other code leaves the same OpenGL state alone or puts it back.
 */
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"
#include "engine/graphics/ErrorBox.h"
#include "engine/graphics/ErrorText.h"
#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/opengl/GLEntryPoints.h"
#include "engine/graphics/opengl/GraphicsDriver_OpenGL.h"
#include "engine/graphics/opengl/HardwareSurface_OpenGL.h"
#include "engine/graphics/opengl/IndexBuffer_OpenGL_Array.h"
#include "engine/graphics/opengl/LineState_OpenGL.h"
#include "engine/graphics/opengl/PointState_OpenGL.h"
#include "engine/graphics/opengl/VertexBuffer_OpenGL_Array.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/io/Logger.h"

#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quor::Graphics::OpenGL {

// Stored as the current vertex address at initialisation, so that the first setVertexData call
// does not look like a repeat. Null would not do, since a caller can pass null as data.
const void* const RenderContext_OpenGL::POINTER_NEVER_SET =
    reinterpret_cast<const void*>(uintptr_t(0xFFFFFFFFu));
// Replaces the address in a cleared or disabled array, so that the next set finds a different
// pointer and issues it again.
const void* const RenderContext_OpenGL::POINTER_CLEARED =
    reinterpret_cast<const void*>(uintptr_t(0x7F7F7F7Fu));

namespace {

GLenum matrixModeOf(const MatrixMode& mode) {
    static const GLenum modes[] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
    return modes[mode.getOrdinal()];
}

GLenum matrixQueryOf(const MatrixMode& mode) {
    static const GLenum queries[] = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX};
    return queries[mode.getOrdinal()];
}

// By ordinal; "NUM_BLEND_FACTORS", the last, has none.
const GLenum BLEND_FACTORS[] = {GL_ZERO,
                                GL_ONE,
                                GL_DST_COLOR,
                                GL_SRC_COLOR,
                                GL_ONE_MINUS_DST_COLOR,
                                GL_ONE_MINUS_SRC_COLOR,
                                GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_ALPHA,
                                GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA,
                                GL_SRC_ALPHA_SATURATE};
constexpr uint32_t BLEND_FACTOR_COUNT = sizeof(BLEND_FACTORS) / sizeof(BLEND_FACTORS[0]);

// The interleaved format of a standard vertex format, by ordinal ("UNKNOWN" has none).
GLenum interleavedFormatOf(const VertexFormat& format) {
    // Twelve entries for the ordinals 0 to 11; setVertexData tests for UNKNOWN first, because its
    // ordinal lies past the end.
    static const GLenum formats[] = {GL_V2F,         GL_V3F,         GL_C4UB_V2F,
                                     GL_C4UB_V3F,    GL_C3F_V3F,     GL_N3F_V3F,
                                     GL_C4F_N3F_V3F, GL_T2F_V3F,     GL_T2F_C4UB_V3F,
                                     GL_T2F_C3F_V3F, GL_T2F_N3F_V3F, GL_T2F_C4F_N3F_V3F};
    return formats[format.getOrdinal()];
}

const char* textOf(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString gives null on failure, for instance with no current context; the empty string
    // lets callers log it or build a std::string directly.
    return text ? reinterpret_cast<const char*>(text) : "";
}

const void* offsetPointer(const void* base, uint32_t offset) {
    // The sum is done on integers because base may be null, where pointer arithmetic is undefined.
    // Base 0x1000 with offset 12 gives 0x100C.
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
}

} // namespace

// ---- Client arrays

void RenderContext_OpenGL::ArrayPointerInfo::set(GLint count, GLenum dataType, GLsizei bytesBetween,
                                                 const void* data, bool) {
    // This base form only records the layout, so its apply flag goes unused; ArrayPointerState
    // adds the OpenGL calls.
    size = count;
    type = dataType;
    stride = bytesBetween;
    pointer = data;
    set_ = true;
}

void RenderContext_OpenGL::ArrayPointerInfo::clear(bool) {
    set_ = false;
    pointer = POINTER_CLEARED;
}

void RenderContext_OpenGL::ArrayPointerState::set(GLint count, GLenum dataType,
                                                  GLsizei bytesBetween, const void* data,
                                                  bool apply) {
    // Both tests have to come before the base call below, which overwrites the values they compare
    // with. With apply false neither holds and only the record changes, as when
    // glInterleavedArrays has already done the work.
    const bool needsEnable = apply && !set_;
    // A new layout at the same address is a change too: its stride or type differ.
    const bool pointerChanged =
        apply && (data != pointer || count != size || dataType != type || bytesBetween != stride);
    ArrayPointerInfo::set(count, dataType, bytesBetween, data, apply);
    if (needsEnable) {
        theLogger.print(5, "glEnableClientState(").print(5, array_).print(5, ")").println(5);
        glEnableClientState(array_);
    }
    if (pointerChanged)
        applyPointer();
}

void RenderContext_OpenGL::ArrayPointerState::disable(bool apply) {
    // OpenGL is told only if the array was on and apply is true; the record is cleared in either
    // case.
    if (set_ && apply) {
        theLogger.print(5, "glDisableClientState(").print(5, array_).print(5, ")").println(5);
        glDisableClientState(array_);
    }
    set_ = false;
    pointer = POINTER_CLEARED;
}

void RenderContext_OpenGL::VertexArrayState::applyPointer() {
    if (set_)
        glVertexPointer(size, type, stride, pointer);
}

void RenderContext_OpenGL::ColorArrayState::applyPointer() {
    if (set_)
        glColorPointer(size, type, stride, pointer);
}

void RenderContext_OpenGL::NormalArrayState::applyPointer() {
    if (set_)
        glNormalPointer(type, stride, pointer);
}

void RenderContext_OpenGL::TexCoordArrayState::disable(bool apply) {
    // Each unit has its own switch for its coordinate array, so the unit is selected before the
    // base class turns the array off.
    if (set_ && apply)
        context_->setClientActiveTextureUnit(unit_);
    ArrayPointerState::disable(apply);
}

void RenderContext_OpenGL::TexCoordArrayState::applyPointer() {
    if (!set_)
        return;
    theLogger.print(5, "glTexCoordPointer(")
        .print(5, size)
        .print(5, ", ")
        .print(5, type)
        .print(5, ", ")
        .print(5, stride)
        .print(5, ", ")
        .print(5, pointer)
        .print(5, ")")
        .println(5);
    glTexCoordPointer(size, type, stride, pointer);
}

void RenderContext_OpenGL::TexCoordArrayStateCopyUpdate::operator()(TexCoordArrayState& target) {
    // glInterleavedArrays sets up only the client-active unit, which setVertexData makes unit 0.
    // Every higher unit therefore gets real calls even when apply came in false, and the flag then
    // stays true in this object.
    if (apply || target.getUnit() > 0) {
        apply = true;
        context_.setClientActiveTextureUnit(target.getUnit());
    }
    if (source_.isSet())
        target.set(source_.getSize(), source_.getType(), source_.getStride(), source_.getPointer(),
                   apply);
    else
        target.disable(apply);
}

// ---- Construction and set-up

RenderContext_OpenGL::RenderContext_OpenGL(GraphicsDriver_OpenGL& driver,
                                           const Std::Ref<RenderTarget>& firstTarget)
    : RenderContext(&driver, firstTarget, AccessMode::WRITE_ONLY), openGLDriver_(driver),
      currentWindow_(dynamic_cast<SystemWindow*>(firstTarget.get())),
      matrixMode_(&MatrixMode::VIEW) {}

RenderContext_OpenGL::~RenderContext_OpenGL() = default;

bool RenderContext_OpenGL::initialize() {
    // The OpenGL calls below need this context to be current first.
    openGLDriver_.setCurrent(this, currentWindow_);
    logDriverInformation();
    currentVertexData_ = POINTER_NEVER_SET;

    glEnable(GL_DEPTH_TEST);
    // The cached depth mode reaches OpenGL only on a change: OpenGL starts out agreeing with it.
    applyDepthMode(getDepthMode());
    glShadeModel(GL_SMOOTH);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // OpenGL starts with a global ambient light of 0.2; black leaves the lighting to the lights
    // alone.
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Scales in the modelview matrix change the length of normals too; without renormalising, a
    // scaled object would be lit too brightly or too darkly.
    glEnable(GL_NORMALIZE);
    glDisable(GL_BLEND);
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    maxLights_ = lights > 0 ? lights : 8;
    // Image rows have no padding, whatever their width: every upload, read-back and scaling
    // takes them as they are.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // The list is split into whole names, so that a lookup cannot match a longer name that merely
    // contains the one asked for. A double or trailing space yields an empty piece, which is
    // skipped.
    extensions_.clear();
    const std::string names = textOf(GL_EXTENSIONS);
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(' ', start);
        if (end == std::string::npos)
            end = names.size();
        if (end > start)
            extensions_.insert(names.substr(start, end - start));
        start = end + 1;
    }
    multitexture_ = isExtensionSupported(EXTENSION_ARB_MULTITEXTURE);
    initializeExtensions();

    // The PointState_OpenGL constructor asks for extensions, so the set has to be filled by now.
    setPointState(new PointState_OpenGL(*this));
    setLineState(new LineState_OpenGL);

    if (!RenderContext::initialize())
        return false;
    unitArrayList_.reset(texCoordArrays_.data(), texCoordArrays_.size());
    coordSetList_.reset(texCoordSets_.data(), texCoordSets_.size());
    return true;
}

void RenderContext_OpenGL::logDriverInformation() {
    theLogger.print(4, "OpenGL Driver Information").println(4);
    theLogger.print(4, "-------------------------").println(4);
    theLogger.print(4, textOf(GL_VENDOR)).println(4);
    theLogger.print(4, textOf(GL_RENDERER)).println(4);
    theLogger.print(4, textOf(GL_VERSION)).println(4);
    theLogger.print(4, textOf(GL_EXTENSIONS)).println(4);
    theLogger.println(4);
}

// The anisotropy to use: 1, meaning none, on the llvmpipe software renderer and the driver's limit
// elsewhere. A limit of 16 becomes 1 there and stays 16 on other renderers.
float usableAnisotropy(const std::string& renderer, float largest) {
    if (renderer.find("llvmpipe") != std::string::npos)
        return 1.0f;
    return largest;
}

void RenderContext_OpenGL::initializeExtensions() {
    // Without the extension this query would raise an OpenGL error. The variable starts at 1, so a
    // query that writes nothing leaves filtering plain.
    if (isExtensionSupported(EXTENSION_EXT_TEXTURE_FILTER_ANISOTROPIC)) {
        GLfloat largest = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
        const std::string renderer = textOf(GL_RENDERER);
        const float usable = usableAnisotropy(renderer, largest);
        if (usable < largest)
            theLogger.print(3, "Anisotropic texture filtering is off on ")
                .print(3, renderer.c_str())
                .print(3, ": its sampling can stall the frame")
                .println(3);
        setMaxAnisotropy(usable);
    }
}

void RenderContext_OpenGL::initializeTextureUnits() {
    RenderContext::initializeTextureUnits();
    const uint32_t units = getTextureUnitCount();
    // Rebuilt from nothing, one array for each unit, each knowing its own number. The two lists
    // are given the vectors' storage addresses, so they are reset after the vectors are filled,
    // since filling can move the elements.
    texCoordArrays_.clear();
    texCoordArrays_.reserve(units);
    for (uint32_t unit = 0; unit < units; ++unit)
        texCoordArrays_.emplace_back(*this, static_cast<int>(unit));
    texCoordSets_.assign(units, ArrayPointerInfo());
    unitArrayList_.reset(texCoordArrays_.data(), texCoordArrays_.size());
    coordSetList_.reset(texCoordSets_.data(), texCoordSets_.size());
}

void RenderContext_OpenGL::createGeometrySubsystem(Std::Ref<Geometry::GeometrySubsystem>& out) {
    out = Std::Ref<Geometry::GeometrySubsystem>(new Geometry::OpenGL::GeometrySubsystem_OpenGL);
}

bool RenderContext_OpenGL::checkError(const char* context) {
    // glGetError hands back a recorded error and clears it, so an error reported on entry to a
    // method stems from an earlier call, and one on exit from what ran in between. True means no
    // error.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return true;
    const GLubyte* text = gluErrorString(error);
    showErrorBox(formatOpenGLError(context ? context : "",
                                   text ? reinterpret_cast<const char*>(text) : "unknown error"),
                 false);
    return false;
}

bool RenderContext_OpenGL::isExtensionSupported(const std::string& name) const {
    // Denied even if the driver reports it, in step with createVertexBuffer and createIndexBuffer,
    // which keep their data in client memory.
    if (name == EXTENSION_ARB_VERTEX_BUFFER_OBJECT)
        return false;
    return extensions_.count(name) != 0;
}

uint32_t RenderContext_OpenGL::getMaxTextureUnits() {
    if (!isExtensionSupported(EXTENSION_ARB_MULTITEXTURE))
        return 1;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return units >= 2 ? static_cast<uint32_t>(units) : 1;
}

// ---- Targets and frames

void RenderContext_OpenGL::setRenderTarget(RenderTarget* target) {
    RenderContext::setRenderTarget(target);
    // A target that is not a window leaves the current window in place, so the context keeps a
    // window to be current on while another kind of target is set.
    if (!target)
        currentWindow_ = nullptr;
    else if (auto* window = dynamic_cast<SystemWindow*>(target))
        currentWindow_ = window;
    // The driver is told only if this context is the current one, so that setting a target does
    // not displace another context.
    if (openGLDriver_.getCurrentRenderContext() == this)
        openGLDriver_.setCurrent(this, currentWindow_);
    if (target)
        setViewport(target->getSize());
}

void RenderContext_OpenGL::setViewport(const TVectorN<2, int>& size) {
    glViewport(0, 0, size[0], size[1]);
    theLogger.print(4, "glViewport(0, 0, ")
        .print(4, size[0])
        .print(4, ", ")
        .print(4, size[1])
        .print(4, ");")
        .println(4);
    viewportSize_ = size;
}

void RenderContext_OpenGL::beginFrame() {
    // A target resized since it became current gets its new viewport before it is drawn.
    RenderTarget* target = getCurrentTarget();
    if (target && target->getSize() != viewportSize_)
        setViewport(target->getSize());
}

void RenderContext_OpenGL::flush() { glFlush(); }

void RenderContext_OpenGL::clear() {
    // glClear leaves the depth buffer untouched while depth writing is off, so writing is turned
    // on for the clear and the former mode put back after it.
    const AccessMode& previous = setDepthMode(getDepthMode().withWrite());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setDepthMode(previous);
}

void RenderContext_OpenGL::setScissor(const TBoundingBox<2, int>& box) {
    // An invalid box means no clipping. Otherwise the corners become origin and size: (10, 20) to
    // (110, 70) gives a scissor of 100 x 50 at (10, 20).
    if (!box.isValid()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glScissor(box.min[0], box.min[1], box.max[0] - box.min[0], box.max[1] - box.min[1]);
    glEnable(GL_SCISSOR_TEST);
}

void RenderContext_OpenGL::setDepthRange(float nearValue, float farValue) {
    glDepthRange(nearValue, farValue);
}

void RenderContext_OpenGL::drawPixels(const Image::SoftwareSurface& surface,
                                      const TVectorN<2, int>& position) {
    // The pixels are read as RGB bytes: another format would be read past its end.
    if (surface.getFormat() != Image::FORMAT_R8G8B8)
        return;
    auto& pixels = const_cast<Image::SoftwareSurface&>(surface);
    // Texturing would tint every pixel with the texel at the raster position: it is off on
    // both units for the copy and back as it was afterwards, so the texture cache holds.
    const int units = static_cast<int>(std::min<uint32_t>(getTextureUnitCount(), 2));
    const int previousUnit = activeUnit_;
    bool textured[2] = {false, false};
    for (int unit = 0; unit < units; ++unit) {
        setActiveTextureUnit(unit);
        textured[unit] = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        if (textured[unit])
            glDisable(GL_TEXTURE_2D);
    }
    // Rows of RGB bytes follow each other without gaps: a width of 5 takes 15 bytes, where an
    // alignment of 4 would step 16 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // glDrawPixels builds its rows upwards from the raster position. Where y grows downwards, this
    // is the image's bottom edge: y 10 and height 32 give 42.
    glRasterPos2i(position[0], position[1] + static_cast<GLint>(surface.getHeight()));
    glDrawPixels(static_cast<GLsizei>(surface.getWidth()),
                 static_cast<GLsizei>(surface.getHeight()), GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.getData());
    for (int unit = 0; unit < units; ++unit) {
        if (!textured[unit])
            continue;
        setActiveTextureUnit(unit);
        glEnable(GL_TEXTURE_2D);
    }
    if (previousUnit != -1)
        setActiveTextureUnit(previousUnit);
}

// ---- Buffers

std::unique_ptr<VertexBuffer> RenderContext_OpenGL::createVertexBuffer(uint32_t bytes,
                                                                       const BufferUsage& usage,
                                                                       uint32_t vertexDefinition) {
    return std::make_unique<VertexBuffer_OpenGL_Array>(*this, bytes, usage, vertexDefinition);
}

std::unique_ptr<IndexBuffer> RenderContext_OpenGL::createIndexBuffer(uint32_t bytes,
                                                                     const BufferUsage& usage,
                                                                     const IndexType& indexType) {
    return std::make_unique<IndexBuffer_OpenGL_Array>(*this, bytes, usage, indexType);
}

uint32_t RenderContext_OpenGL::getBoundBuffer(uint32_t target) const {
    return target == GL_ARRAY_BUFFER_ARB ? getBoundArrayBuffer() : getBoundElementArrayBuffer();
}

void RenderContext_OpenGL::bindBuffer(uint32_t target, uint32_t id) {
    if (target == GL_ARRAY_BUFFER_ARB)
        bindArrayBuffer(id);
    else
        bindElementArrayBuffer(id);
}

uint32_t RenderContext_OpenGL::bindArrayBuffer(uint32_t id) {
    // Returned so that a caller can bind the former buffer again.
    const uint32_t previous = boundArrayBuffer_;
    if (id != boundArrayBuffer_) {
        if (auto bind = theGLEntryPoints().bindBufferARB)
            bind(GL_ARRAY_BUFFER_ARB, id);
        boundArrayBuffer_ = id;
    }
    return previous;
}

uint32_t RenderContext_OpenGL::bindElementArrayBuffer(uint32_t id) {
    const uint32_t previous = boundElementArrayBuffer_;
    if (id != boundElementArrayBuffer_) {
        if (auto bind = theGLEntryPoints().bindBufferARB)
            bind(GL_ELEMENT_ARRAY_BUFFER_ARB, id);
        boundElementArrayBuffer_ = id;
    }
    return previous;
}

void RenderContext_OpenGL::setVertexData(uint32_t vertexDefinition, const void* data, bool force) {
    checkError("Entering RenderContext_OpenGL::setVertexData()");
    // The arrays hold addresses, not copies, so new contents at the same address need no call.
    // With force the pointers are issued again although nothing recorded has changed, and the
    // enable switches are left alone.
    if (vertexDefinition == getCurrentVertexDefinition() && data == currentVertexData_) {
        if (!force)
            return;
        vertexArray_.applyPointer();
        colorArray_.applyPointer();
        normalArray_.applyPointer();
        if (!unitArrayList_.isBulk()) {
            for (TexCoordArrayState* array : unitArrayList_.getEnabled()) {
                setClientActiveTextureUnit(array->getUnit());
                array->applyPointer();
            }
        }
        return;
    }

    const VertexFormat& format = getVertexFormat(vertexDefinition);
    bool apply = true;
    if (&format != &VertexFormat::UNKNOWN) {
        // The call below sets a coordinate array on the client-active unit only, hence unit 0; its
        // stride of 0 means packed vertices. It enables and disables arrays itself, so apply turns
        // false and the steps that follow mostly bring the records in line.
        setClientActiveTextureUnit(0);
        glInterleavedArrays(interleavedFormatOf(format), 0, data);
        apply = false;
    }

    bool colorNamed = false, normalNamed = false, vertexNamed = false;
    TArrayInfoDisable<ArrayPointerInfo> clearUnused(apply);
    coordSetList_.beginBulk();
    try {
        const VertexDefinition* definition = getVertexDefinition(vertexDefinition);
        if (!definition)
            throw std::logic_error("Vertex definition ID does not exist");
        // Each array steps over a whole vertex. For T2F_C4UB_V3F packed at 0x1000 the stride is 24
        // and the elements start at 0x1000, 0x1008 and 0x100C.
        const GLsizei stride = static_cast<GLsizei>(definition->getVertexSize());
        for (const VertexComponent& component : definition->getComponents()) {
            const void* pointer = offsetPointer(data, component.offset);
            const GLenum type =
                component.dataType == &DataType::FLOAT ? GL_FLOAT : GL_UNSIGNED_BYTE;
            const GLint count = component.count;
            if (component.attribute == &VertexAttribute::COLOR) {
                colorArray_.set(count, type, stride, pointer, apply);
                colorNamed = true;
            } else if (component.attribute == &VertexAttribute::NORMAL) {
                normalArray_.set(count, type, stride, pointer, apply);
                normalNamed = true;
            } else if (component.attribute == &VertexAttribute::VERTEX) {
                vertexArray_.set(count, type, stride, pointer, apply);
                vertexNamed = true;
            } else if (component.attribute == &VertexAttribute::TEXCOORD) {
                TTexArrayInfoRawEnable<ArrayPointerInfo> enable(apply, count, type, stride,
                                                                pointer);
                // The set is only described here; the layers decide which unit reads it, in
                // updateTexCoordArray. A usage index past the last set makes at() throw.
                coordSetList_.use(texCoordSets_.at(component.usageIndex), enable);
            } else {
                throw "Bad VertexComponent usage type";
            }
        }
    } catch (...) {
        // A caller's mistake must not leave every later call refused.
        coordSetList_.endBulk(clearUnused);
        throw;
    }
    coordSetList_.endBulk(clearUnused);

    // Done once the sets are complete, as each unit copies its description from one of them. Units
    // above 0 lie outside glInterleavedArrays and need real calls in either case.
    for (uint32_t unit = 0; unit < texCoordArrays_.size(); ++unit)
        updateTexCoordArray(unit, apply || unit > 0);
    // An array left on from an earlier layout would keep reading its old address, so those the
    // definition does not name are turned off.
    if (!colorNamed)
        colorArray_.disable(apply);
    if (!normalNamed)
        normalArray_.disable(apply);
    if (!vertexNamed)
        vertexArray_.disable(apply);

    setCurrentVertexDefinition(vertexDefinition);
    currentVertexData_ = data;
    checkError("Exiting RenderContext_OpenGL::setVertexData()");
}

void RenderContext_OpenGL::updateTexCoordArray(uint32_t unit, bool apply) {
    // The unit's layer chooses the set: none, the one with the unit's own number, or a fixed one.
    // With SAME_AS_UNIT, unit 1 reads set 1; a layer that names set 0 makes it read set 0 instead.
    const int32_t set = getUnitLayer(unit).getTexCoordSet();
    TexCoordArrayState& array = texCoordArrays_.at(unit);
    if (set == Layer::NO_COORDINATES) {
        TArrayInfoDisable<TexCoordArrayState> disable(apply);
        unitArrayList_.release(array, disable);
        return;
    }
    const size_t source = set == Layer::SAME_AS_UNIT ? unit : static_cast<size_t>(set);
    const ArrayPointerInfo& description = texCoordSets_.at(source);
    TexCoordArrayStateCopyUpdate update(apply, *this, description);
    if (description.isSet())
        unitArrayList_.use(array, update);
    else
        unitArrayList_.release(array, update);
}

// ---- Texture units, textures and layers

void RenderContext_OpenGL::setActiveTextureUnit(int unit) {
    // Nothing is issued for the unit already selected. A unit of -1 stands for none and, like a
    // missing entry point or extension, changes only the record.
    if (unit == activeUnit_)
        return;
    auto activate = theGLEntryPoints().activeTextureARB;
    if (unit != -1 && activate && multitexture_) {
        theLogger.print(5, "glActiveTextureARB(")
            .print(5, GL_TEXTURE0_ARB + unit)
            .print(5, ")")
            .println(5);
        activate(static_cast<GLenum>(GL_TEXTURE0_ARB + unit));
    }
    activeUnit_ = unit;
}

void RenderContext_OpenGL::setClientActiveTextureUnit(int unit) {
    // A separate selector from the one above: OpenGL keeps the unit for client arrays apart from
    // the unit for textures, their environment and their matrices.
    if (unit == clientActiveUnit_)
        return;
    auto activate = theGLEntryPoints().clientActiveTextureARB;
    if (unit != -1 && activate && multitexture_) {
        theLogger.print(5, "glClientActiveTextureARB(")
            .print(5, GL_TEXTURE0_ARB + unit)
            .print(5, ")")
            .println(5);
        activate(static_cast<GLenum>(GL_TEXTURE0_ARB + unit));
    }
    clientActiveUnit_ = unit;
}

void RenderContext_OpenGL::setTexture(uint32_t unit, Texture* texture) {
    LayerImpl& cached = getUnitLayer(unit);
    // A texture that could not be uploaded is drawn as none.
    if (texture && texture->isUnusable())
        texture = nullptr;
    // The cached texture also tells whether GL_TEXTURE_2D is on for the unit: null goes with off.
    if (texture == cached.getTexture().get())
        return;
    setActiveTextureUnit(static_cast<int>(unit));
    if (!texture) {
        glDisable(GL_TEXTURE_2D);
        cached.setTexture(nullptr);
        return;
    }
    if (texture->getLevelCount() == 0)
        throw "Texture has no surface levels defined";
    Std::Ref<HardwareSurface> surface = texture->getHardwareSurface();
    if (!surface) {
        surface = Std::Ref<HardwareSurface>(new HardwareSurface_OpenGL(*this));
        texture->setHardwareSurface(surface);
    }
    auto* object = dynamic_cast<HardwareSurface_OpenGL*>(surface.get());
    // Has to come before the two calls below, whose uploads and parameters act on the bound
    // texture.
    glBindTexture(GL_TEXTURE_2D, object ? object->getName() : 0);
    try {
        surface->applyParameters();
        texture->update(Texture::UPLOADED_DROPPED);
    } catch (int) {
        const Std::Ref<Image::SoftwareSurface>& level = texture->getLevels().empty()
                                                            ? Std::Ref<Image::SoftwareSurface>()
                                                            : texture->getLevels().front();
        theLogger.print(2, "Texture can't be uploaded (");
        if (level)
            theLogger.print(2, level->getWidth())
                .print(2, "x")
                .print(2, level->getHeight())
                .print(2, ", pixel format ")
                .print(2, level->getFormat());
        else
            theLogger.print(2, "no image");
        theLogger.print(2, "); drawn untextured").println(2);
        // Later calls then treat the texture as none at once, without another failed upload and
        // another log line.
        texture->setUnusable();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        cached.setTexture(nullptr);
        return;
    }
    // Going from one texture to another leaves texturing on; it is enabled only when the unit had
    // none, so this test has to precede the cache update.
    if (!cached.getTexture())
        glEnable(GL_TEXTURE_2D);
    cached.setTexture(texture);
}

void RenderContext_OpenGL::setLayer(uint32_t unit, const Layer& layer) {
    LayerImpl& cached = getUnitLayer(unit);
    if (layer.getTexture().get() == cached.getTexture().get() &&
        layer.getTexCoordSet() == cached.getTexCoordSet())
        return;
    setTexture(unit, layer.getTexture().get());
    if (layer.getTexCoordSet() != cached.getTexCoordSet()) {
        // Stored first, because updateTexCoordArray reads the set from this cached layer. It is
        // passed true since no glInterleavedArrays call has done the work here.
        cached.setTexCoordSet(layer.getTexCoordSet());
        updateTexCoordArray(unit, true);
    }
    const float* scale = layer.getTextureScale();
    const float* cachedScale = cached.getTextureScale();
    if (scale[0] != cachedScale[0] || scale[1] != cachedScale[1]) {
        cached.setTextureScale(scale[0], scale[1]);
        // The scale lives in the unit's own texture matrix. Loading the identity first replaces
        // the former scale: going from 2 to 4 would otherwise give 8.
        setActiveTextureUnit(static_cast<int>(unit));
        selectMatrixMode(MatrixMode::TEXTURE);
        glLoadIdentity();
        glScalef(scale[0], scale[1], 1.0f);
    }
}

// ---- Matrices

void RenderContext_OpenGL::selectMatrixMode(const MatrixMode& mode) {
    // Modes are compared by address. The record starts as VIEW, in line with OpenGL's initial
    // GL_MODELVIEW.
    if (&mode == matrixMode_)
        return;
    glMatrixMode(matrixModeOf(mode));
    matrixMode_ = &mode;
}

void RenderContext_OpenGL::applyTransform(const Transform& transform) {
    // OpenGL multiplies on the right, so the last call acts on a point first: scale, rotate,
    // translate. With scale 2 and translation (10, 0, 0), the point (1, 0, 0) goes to (12, 0, 0).
    if (transform.hasTranslation()) {
        const Vector3f& t = transform.getTranslation();
        glTranslatef(t[0], t[1], t[2]);
    }
    if (transform.hasRotation()) {
        const AxisAngle rotation = transform.getRotation().toAxisAngle();
        glRotatef(rotation.angle, rotation.axis[0], rotation.axis[1], rotation.axis[2]);
    }
    if (transform.hasScale()) {
        const float s = transform.getScale();
        glScalef(s, s, s);
    }
}

void RenderContext_OpenGL::pushTransform(const MatrixMode& mode, const Transform& transform) {
    // Flags of 0 mean that no part is set, so nothing is pushed. popTransform makes the same test
    // and has to be given the same transform, or the matrix stack goes out of step.
    if (transform.getFlags() == 0)
        return;
    selectMatrixMode(mode);
    glPushMatrix();
    applyTransform(transform);
}

void RenderContext_OpenGL::pushInverseTransform(const MatrixMode& mode,
                                                const Transform& transform) {
    if (transform.getFlags() == 0)
        return;
    selectMatrixMode(mode);
    glPushMatrix();
    // The parts are undone in reverse, so a point is moved back, turned back and then rescaled:
    // with scale 2 and translation (10, 0, 0), an x of 12 goes to 2 and then 1. The scale must not
    // be 0.
    if (transform.hasScale()) {
        const float s = 1.0f / transform.getScale();
        glScalef(s, s, s);
    }
    if (transform.hasRotation()) {
        const AxisAngle rotation = transform.getRotation().toAxisAngle();
        glRotatef(-rotation.angle, rotation.axis[0], rotation.axis[1], rotation.axis[2]);
    }
    if (transform.hasTranslation()) {
        const Vector3f& t = transform.getTranslation();
        glTranslatef(-t[0], -t[1], -t[2]);
    }
}

void RenderContext_OpenGL::popTransform(const MatrixMode& mode, const Transform& transform) {
    if (transform.getFlags() == 0)
        return;
    selectMatrixMode(mode);
    glPopMatrix();
}

void RenderContext_OpenGL::pushSetTransform(const MatrixMode& mode, const Transform& transform) {
    // Pushes whatever the flags say, so it pairs with popMatrix; popTransform would leave the
    // matrix on the stack for a transform without flags.
    selectMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
    applyTransform(transform);
}

void RenderContext_OpenGL::popMatrix(const MatrixMode& mode) {
    selectMatrixMode(mode);
    glPopMatrix();
}

void RenderContext_OpenGL::setMatrix(const MatrixMode& mode, const Matrix44f& matrix) {
    selectMatrixMode(mode);
    glLoadMatrixf(matrix.m);
}

void RenderContext_OpenGL::setTransform(const MatrixMode& mode, const Transform& transform) {
    selectMatrixMode(mode);
    glLoadIdentity();
    applyTransform(transform);
}

void RenderContext_OpenGL::multiplyMatrix(const MatrixMode& mode, const Matrix44f& matrix) {
    Matrix44f current;
    getMatrix(mode, current);
    Matrix44f product;
    product.setProduct(current, matrix);
    setMatrix(mode, product);
}

void RenderContext_OpenGL::multiplyTransform(const MatrixMode& mode, const Transform& transform) {
    selectMatrixMode(mode);
    applyTransform(transform);
}

void RenderContext_OpenGL::scale(const MatrixMode& mode, float x, float y, float z) {
    selectMatrixMode(mode);
    glScalef(x, y, z);
}

void RenderContext_OpenGL::getMatrix(const MatrixMode& mode, Matrix44f& out) {
    // The query names its matrix, so no mode has to be selected; for TEXTURE it reads the matrix
    // of the active unit.
    glGetFloatv(matrixQueryOf(mode), out.m);
}

// ---- Lights

void RenderContext_OpenGL::attenuationOf(float range, float& linear, float& quadratic) {
    // A range of -1 stands for a light that does not fade with distance.
    if (range == -1.0f) {
        linear = 0.0f;
        quadratic = 0.0f;
        return;
    }
    // Chosen so that at the full range r the divisor 1 + linear x r + quadratic x r x r is 100,
    // leaving a hundredth of the light. Range 10 gives 3.3 and 0.66: 1 + 33 + 66 = 100.
    linear = 99.0f / (range + 0.2f * range * range);
    quadratic = 0.2f * linear;
}

void RenderContext_OpenGL::addLight(const Entities::Light& light) {
    addLight(describeLight(light));
}

// Brings an angle into the accepted set: 120 becomes 90, -5 becomes 0, and 200 or a NaN becomes
// 180.
float RenderContext_OpenGL::clampSpotCutoff(float degrees) {
    // OpenGL takes [0, 90] or exactly 180 (no spot) and refuses anything else.
    if (degrees == 180.0f || std::isnan(degrees) || degrees > 180.0f)
        return 180.0f;
    return std::clamp(degrees, 0.0f, 90.0f);
}

void RenderContext_OpenGL::addLight(const LightParameters& light) {
    const int index = getLightCount();
    // Every light is counted, so that a scene's removeLights takes away its own, but only
    // those the library has are set; the warnings come once a context, not every frame.
    setLightCount(index + 1);
    if (index >= maxLights_) {
        if (!warnedTooManyLights_) {
            warnedTooManyLights_ = true;
            theLogger.print(3, "Only ")
                .print(3, maxLights_)
                .print(3, " lights can shine at once; the others are left out")
                .println(3);
        }
        return;
    }
    // Such a light is counted but left off; a range of 0 would divide by zero in attenuationOf.
    if (light.range != -1.0f && light.range < 0.000001f)
        return;
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + index);
    const float cutoff = clampSpotCutoff(light.spotCutoff);
    if (cutoff != light.spotCutoff && !warnedSpotCutoff_) {
        warnedSpotCutoff_ = true;
        theLogger.print(3, "A spot cut-off of ")
            .print(3, light.spotCutoff)
            .print(3, " degrees is outside [0, 90] and 180; ")
            .print(3, cutoff)
            .print(3, " is used")
            .println(3);
    }
    glLightfv(id, GL_AMBIENT, light.ambient);
    glLightfv(id, GL_DIFFUSE, light.diffuse);
    glLightfv(id, GL_SPECULAR, light.specular);
    float linear = 0.0f, quadratic = 0.0f;
    attenuationOf(light.range, linear, quadratic);
    glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(id, GL_LINEAR_ATTENUATION, linear);
    glLightf(id, GL_QUADRATIC_ATTENUATION, quadratic);
    glLightf(id, GL_SPOT_CUTOFF, cutoff);
    glLightf(id, GL_SPOT_EXPONENT, cutoff == 180.0f ? 0.0f : 50.0f);
    // A fourth value of 0 makes the other three a direction, 1 a point. OpenGL transforms them by
    // the modelview matrix in force at this call, so the view has to be loaded before lights are
    // added.
    const GLfloat position[4] = {light.position[0], light.position[1], light.position[2],
                                 light.directional ? 0.0f : 1.0f};
    glLightfv(id, GL_POSITION, position);
    glEnable(id);
}

void RenderContext_OpenGL::removeLights(int count) {
    const int lights = getLightCount();
    count = std::clamp(count, 0, lights);
    // The lights added last go first, and those past the library's limit were not enabled. With 10
    // counted, a limit of 8 and 3 to remove, just light 7 is disabled and 7 stay counted.
    for (int i = lights - count; i < std::min(lights, maxLights_); ++i)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
    setLightCount(lights - count);
}

// ---- State

void RenderContext_OpenGL::applyDepthMode(const AccessMode& mode) {
    // With the depth test disabled OpenGL would write no depth either, so a mode that does not
    // read lets every fragment pass with GL_ALWAYS instead.
    glDepthFunc(mode.canRead() ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(mode.canWrite() ? GL_TRUE : GL_FALSE);
}

void RenderContext_OpenGL::applyPolygonOffset(float units) {
    // Filled, line and point rendering have separate switches, so all three are set together. The
    // factor of 0 below keeps the shift independent of the polygon's slope.
    if (units == 0.0f) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
        glDisable(GL_POLYGON_OFFSET_POINT);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glEnable(GL_POLYGON_OFFSET_POINT);
    glPolygonOffset(0.0f, units);
}

void RenderContext_OpenGL::applyColor(const float* rgba) { glColor4fv(rgba); }

void RenderContext_OpenGL::applyBlendFunction(const BlendFactor& source,
                                              const BlendFactor& destination) {
    // One times the source plus zero times the destination is plain overwriting, which needs no
    // blending.
    if (&source == &BlendFactor::ONE && &destination == &BlendFactor::ZERO) {
        glDisable(GL_BLEND);
        return;
    }
    // NUM_BLEND_FACTORS has no OpenGL value and lies past the table; such a call leaves the blend
    // state as it is.
    if (source.getOrdinal() >= BLEND_FACTOR_COUNT || destination.getOrdinal() >= BLEND_FACTOR_COUNT)
        return;
    glBlendFunc(BLEND_FACTORS[source.getOrdinal()], BLEND_FACTORS[destination.getOrdinal()]);
    glEnable(GL_BLEND);
}

void RenderContext_OpenGL::applyLighting(bool enabled) {
    if (enabled) {
        glEnable(GL_LIGHTING);
        // The tracked properties are chosen before tracking is enabled, since enabling copies the
        // current colour at once into whichever are selected. The colour set by applyColor then
        // serves as the lit material.
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
}

} // namespace Quor::Graphics::OpenGL
