// Draws a particle system's particles through the engine's render context.
#pragma once
#include <vector>
#include "engine/particles/Particle.h"

namespace Quor::Particles {

class Shape {
public:
    Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape() = default;

    virtual void draw(const std::vector<Particle>& particles) = 0;
    // A shape that is not opaque is drawn with the translucent models, after the scene.
    virtual bool isOpaque() const = 0;
};

} // namespace Quor::Particles
