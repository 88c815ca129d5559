#include "engine/graphics/opengl/RenderContext_OpenGL.h"

namespace Quor::Graphics::OpenGL {

// Reading a light's colours, range, cutoff and place belongs to the lights of the entity
// tree; until it reads them, a light is counted and lights nothing (a range of 0).
LightParameters describeLight(const Entities::Light&) {
    LightParameters parameters;
    parameters.range = 0.0f;
    return parameters;
}

} // namespace Quor::Graphics::OpenGL
