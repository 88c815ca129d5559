#include "engine/geometry/opengl/CallListModel.h"

#include <GL/gl.h>
#include "engine/graphics/Layer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/platform/host/Video.h"

namespace Quor::Geometry::OpenGL {

namespace {

bool hasTextureOn(const Graphics::Material* material, uint32_t unit) {
    if (!material)
        return false;
    const Graphics::Layer* layer = material->getLayer(unit);
    return layer && layer->getTexture();
}

// Lists hold model-view matrix operations, and the render context's cache of the matrix
// mode must agree with the library's when they are compiled and when they run. Multiplying
// by the identity selects the mode through the cache and changes no matrix.
void selectViewMatrix(Graphics::RenderContext& context) {
    context.multiplyTransform(Graphics::MatrixMode::VIEW, Transform());
}

} // namespace

CallListModel::CallListModel()
    : listName_(glGenLists(1)), glContext_(Platform::Host::theVideo().currentGLContext()) {}

CallListModel::~CallListModel() {
    // The list went with its context when that is gone or not current.
    if (listName_ != 0 && glContext_ != Platform::Host::NO_CONTEXT &&
        Platform::Host::theVideo().currentGLContext() == glContext_)
        glDeleteLists(listName_, 1);
}

Transform& CallListModel::getTransform() {
    invalidate();
    return SingleMaterialModelImpl::getTransform();
}

void CallListModel::setTransform(const Transform& transform) {
    invalidate();
    SingleMaterialModelImpl::setTransform(transform);
}

Graphics::Material* CallListModel::getMaterial() {
    invalidate();
    return SingleMaterialModelImpl::getMaterial();
}

void CallListModel::setMaterial(Graphics::Material* material) {
    const Graphics::Material* current = getMaterialReference().get();
    if (material == current)
        return;
    for (uint32_t unit = 0; unit < 2; ++unit)
        if (hasTextureOn(material, unit) != hasTextureOn(current, unit)) {
            invalidate();
            break;
        }
    SingleMaterialModelImpl::setMaterial(material);
}

void CallListModel::preRender() {
    SingleMaterialModelImpl::preRender();
    if (!dirty_)
        return;
    selectViewMatrix(renderContext());
    glNewList(listName_, GL_COMPILE);
    try {
        compileGeometry();
    } catch (...) {
        glEndList();
        throw;
    }
    glEndList();
    dirty_ = false;
}

void CallListModel::draw() {
    SingleMaterialModelImpl::draw();
    selectViewMatrix(renderContext());
    glCallList(listName_);
}

} // namespace Quor::Geometry::OpenGL
