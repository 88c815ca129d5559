/*
 * Copies a light's colours, range, spot cut-off and kind into the plain parameters that the render
 * context's addLight sends to OpenGL.
 */
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

#include "engine/entities/Light.h"
#include "engine/math/Constants.h"

namespace Quor::Graphics::OpenGL {

LightParameters describeLight(const Entities::Light& light) {
    LightParameters parameters;
    for (int i = 0; i < 4; ++i) {
        parameters.ambient[i] = light.getAmbient()[i];
        parameters.diffuse[i] = light.getDiffuse()[i];
        parameters.specular[i] = light.getSpecular()[i];
    }
    parameters.range = light.getRange();
    parameters.spotCutoff = light.getSpotCutoff();
    parameters.directional = light.getType() == Entities::Light::DIRECTIONAL;
    // The light sits at its own local origin, so transforming the zero vector in place gives its
    // world position.
    Vector3f origin = THE_ZERO_VECTOR;
    light.localToWorldPoint(origin);
    for (int i = 0; i < 3; ++i)
        parameters.position[i] = origin[i];
    return parameters;
}

} // namespace Quor::Graphics::OpenGL
