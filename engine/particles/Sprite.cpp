/*
 * Draws particles as points by copying them into a dynamic vertex buffer at every draw. The
 * constructor fixes the vertex format, and draw has to write that same layout: four colour bytes
 * when coloured, then three position floats. The buffer is sized, locked, filled and unlocked
 * before the material and point state are set and the points drawn.
 */
#include "engine/particles/Sprite.h"

#include <cstdint>
#include <cstring>

#include "engine/base/Engine.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/PointState.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexFormat.h"

namespace Quor::Particles {

namespace {

constexpr uint32_t COLOURED_STRIDE = 16; // C4UB_V3F
constexpr uint32_t PLAIN_STRIDE = 12;    // V3F

// A colour component as a byte. Components outside 0..1 (a colour read from a file, say)
// are clamped first: converting an out-of-range float to a byte is undefined.
uint8_t toByte(float component) {
    // Written as a negation because NaN fails every ordered comparison: a plain "component <= 0"
    // would let it through to the cast.
    if (!(component > 0.0f))
        return 0; // also NaN
    if (component >= 1.0f)
        return 255;
    // The cast cuts the fraction off: 0.5 gives 127.5 and so 127.
    return static_cast<uint8_t>(component * 255.0);
}

} // namespace

Sprite::Sprite(float pointSize, bool isColoured)
    : material_(new Graphics::FullMaterial()), size_(pointSize), coloured_(isColoured) {
    const Graphics::VertexFormat& format =
        coloured_ ? Graphics::VertexFormat::C4UB_V3F : Graphics::VertexFormat::V3F;
    // Starts at size 0; draw sizes it for the particles at hand.
    vertexBuffer_ = Engine::getInstance()->getRenderContext()->createVertexBuffer(
        0, Graphics::BufferUsage::DYNAMIC_DRAW, format.getOrdinal());
}

Sprite::~Sprite() = default;

void Sprite::draw(const std::vector<Particle>& particles) {
    if (particles.empty())
        return;
    Graphics::RenderContext& context = vertexBuffer_->getRenderContext();
    const uint32_t count = static_cast<uint32_t>(particles.size());
    const uint32_t stride = coloured_ ? COLOURED_STRIDE : PLAIN_STRIDE;

    // 100 particles take 1600 bytes coloured and 1200 plain.
    vertexBuffer_->setSize(count * stride);
    context.setVertexBuffer(vertexBuffer_.get());
    void* data = vertexBuffer_->lock(Graphics::BufferAccess::OVERWRITE);
    if (!data)
        return;
    auto* out = static_cast<unsigned char*>(data);
    for (const Particle& particle : particles) {
        if (coloured_) {
            for (int k = 0; k < 4; ++k)
                *out++ = toByte(particle.color[k]);
        }
        std::memcpy(out, particle.position.data(), 3 * sizeof(float));
        out += 3 * sizeof(float);
    }
    vertexBuffer_->unlock(data);

    context.useMaterial(material_.get());
    if (Graphics::PointState* points = context.getPointState()) {
        // Set either way, so an untextured sprite turns off the mode a textured one left on.
        points->setSpriteMode(material_->hasTexture());
        points->setSize(size_);
    }

    // The lock may have replaced the buffer's block: bind it afresh.
    context.setVertexBuffer(nullptr);
    context.setVertexBuffer(vertexBuffer_.get());
    context.setIndexBuffer(nullptr);
    context.draw(Graphics::DrawMode::POINTS, 0, count);
}

bool Sprite::isOpaque() const {
    if (!material_->hasTexture())
        return false;
    // Compares addresses, not values: only the ZERO object itself counts as opaque.
    return &material_->getBlendDestination() == &Graphics::BlendFactor::ZERO;
}

} // namespace Quor::Particles
