/*
 * Owns one GLU quadric for the model's whole life and loads the current drawing settings into it
 * each time the list is compiled.
 */
#include "engine/geometry/opengl/QuadricModel.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <new>
#include "engine/graphics/Layer.h"
#include "engine/graphics/Material.h"

namespace Quor::Geometry::OpenGL {

QuadricModel::QuadricModel() : quadric(gluNewQuadric()) {
    if (!quadric)
        throw std::bad_alloc();
}

QuadricModel::~QuadricModel() { gluDeleteQuadric(quadric); }

void QuadricModel::compileGeometry() {
    gluQuadricDrawStyle(quadric, wireframe_ ? GLU_LINE : GLU_FILL);
    gluQuadricNormals(quadric, hasSmoothNormals() ? GLU_SMOOTH : GLU_FLAT);
    // Reads the reference because CallListModel's getMaterial would call invalidate in the middle
    // of compiling.
    const Graphics::Material* material = getMaterialReference().get();
    const Graphics::Layer* layer = material ? material->getLayer(0) : nullptr;
    // setMaterial invalidates the list when this answer changes for unit 0.
    gluQuadricTexture(quadric, layer && layer->getTexture() ? GL_TRUE : GL_FALSE);
}

} // namespace Quor::Geometry::OpenGL
