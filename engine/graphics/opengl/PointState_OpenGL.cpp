#include "engine/graphics/opengl/PointState_OpenGL.h"

#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace Quor::Graphics::OpenGL {

PointState_OpenGL::PointState_OpenGL(RenderContext_OpenGL& renderContext)
    : PointState(renderContext), context(renderContext),
      arbPointSprite(renderContext.isExtensionSupported(EXTENSION_ARB_POINT_SPRITE)),
      nvPointSprite(renderContext.isExtensionSupported(EXTENSION_NV_POINT_SPRITE)) {
    context.checkError("Entering PointState_OpenGL Constructor");
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    // Point parameters are loaded with the extensions but not used.
    (void)context.isExtensionSupported(EXTENSION_ARB_POINT_PARAMETERS);
    context.checkError("Exiting PointState_OpenGL Constructor");
}

void PointState_OpenGL::setSize(float pointSize) {
    const float previous = getSize();
    PointState::setSize(pointSize);
    if (!(pointSize == previous))
        glPointSize(pointSize);
}

bool PointState_OpenGL::setSpriteMode(bool on) {
    context.checkError("Entering PointState_OpenGL::setSpriteMode()");
    if (!PointState::setSpriteMode(on))
        return false;
    const bool sprites = arbPointSprite || nvPointSprite;
    // Coordinate replacement belongs to a texture unit: the sprite's texture is on unit 0.
    if (on) {
        glDisable(GL_POINT_SMOOTH);
        if (sprites) {
            context.setActiveTextureUnit(0);
            glEnable(GL_POINT_SPRITE_ARB);
            glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
        }
    } else {
        if (sprites) {
            context.setActiveTextureUnit(0);
            glDisable(GL_POINT_SPRITE_ARB);
            glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_FALSE);
        }
        glEnable(GL_POINT_SMOOTH);
    }
    context.checkError("Exiting PointState_OpenGL::setSpriteMode()");
    return true;
}

void PointState_OpenGL::begin() {
    PointState::begin();
    if (getSpriteMode())
        return;
    context.getBlendFunction(savedBlendSource, savedBlendDestination);
    context.setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
}

void PointState_OpenGL::end() {
    PointState::end();
    if (getSpriteMode() || !savedBlendSource || !savedBlendDestination)
        return;
    context.setBlendFunction(*savedBlendSource, *savedBlendDestination);
}

} // namespace Quor::Graphics::OpenGL
