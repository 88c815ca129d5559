/*
 * Draws points either smooth and alpha-blended or as sprites. The constructor finds out which
 * sprite extensions exist, setSpriteMode switches the OpenGL state, and begin and end bracket the
 * drawing of smooth points, swapping the context's blend function and putting it back.
 */
#include "engine/graphics/opengl/PointState_OpenGL.h"

#include "engine/graphics/GraphicsConstants.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace Quor::Graphics::OpenGL {

PointState_OpenGL::PointState_OpenGL(RenderContext_OpenGL& renderContext)
    : PointState(renderContext), context_(renderContext),
      arbPointSprite_(renderContext.isExtensionSupported(EXTENSION_ARB_POINT_SPRITE)),
      nvPointSprite_(renderContext.isExtensionSupported(EXTENSION_NV_POINT_SPRITE)) {
    context_.checkError("Entering PointState_OpenGL Constructor");
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    // Point parameters are loaded with the extensions but not used.
    (void)context_.isExtensionSupported(EXTENSION_ARB_POINT_PARAMETERS);
    context_.checkError("Exiting PointState_OpenGL Constructor");
}

void PointState_OpenGL::setSize(float pointSize) {
    const float previous = getSize();
    // The old size is read before this call so that the comparison below can tell a change; a NaN
    // counts as one.
    PointState::setSize(pointSize);
    if (!(pointSize == previous))
        glPointSize(pointSize);
}

bool PointState_OpenGL::setSpriteMode(bool on) {
    context_.checkError("Entering PointState_OpenGL::setSpriteMode()");
    if (!PointState::setSpriteMode(on))
        return false;
    // The ARB and NV extensions share their constant values, so the ARB names serve for either.
    // With neither, sprite mode just draws unsmoothed, square points.
    const bool sprites = arbPointSprite_ || nvPointSprite_;
    // Coordinate replacement belongs to a texture unit: the sprite's texture is on unit 0.
    if (on) {
        glDisable(GL_POINT_SMOOTH);
        if (sprites) {
            context_.setActiveTextureUnit(0);
            glEnable(GL_POINT_SPRITE_ARB);
            glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
        }
    } else {
        if (sprites) {
            context_.setActiveTextureUnit(0);
            glDisable(GL_POINT_SPRITE_ARB);
            glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_FALSE);
        }
        glEnable(GL_POINT_SMOOTH);
    }
    context_.checkError("Exiting PointState_OpenGL::setSpriteMode()");
    return true;
}

void PointState_OpenGL::begin() {
    PointState::begin();
    if (getSpriteMode())
        return;
    // Smoothing fades a point's edge through its alpha, which shows only with blending; sprites
    // keep the caller's blend function.
    context_.getBlendFunction(savedBlendSource_, savedBlendDestination_);
    context_.setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
}

void PointState_OpenGL::end() {
    PointState::end();
    // Null pointers mean that no begin has saved a blend function yet.
    if (getSpriteMode() || !savedBlendSource_ || !savedBlendDestination_)
        return;
    context_.setBlendFunction(*savedBlendSource_, *savedBlendDestination_);
}

} // namespace Quor::Graphics::OpenGL
