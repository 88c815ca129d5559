// Draws particles as points of one size, each in its own colour when coloured. A textured
// material turns on point sprites, so each point shows the whole texture.
#pragma once
#include <memory>
#include <vector>
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/particles/Shape.h"
#include "engine/std/Ref.h"

namespace Quor::Particles {

class Sprite : public Shape {
public:
    // Makes its material and an empty vertex buffer through the engine's render context.
    Sprite(float pointSize, bool coloured);
    ~Sprite() override;

    void draw(const std::vector<Particle>& particles) override;
    // Untextured sprites are drawn with the translucent models; textured ones are opaque
    // when they overwrite what lies behind (destination factor ZERO).
    bool isOpaque() const override;

    // For giving the sprite a texture or a blend.
    Graphics::FullMaterial& getMaterial() const { return *material_; }
    float getSize() const { return size_; }
    bool isColoured() const { return coloured_; }
    Graphics::VertexBuffer& getVertexBuffer() const { return *vertexBuffer_; }

private:
    Std::Ref<Graphics::FullMaterial> material_;
    float size_;
    bool coloured_;
    std::unique_ptr<Graphics::VertexBuffer> vertexBuffer_;
};

} // namespace Quor::Particles
