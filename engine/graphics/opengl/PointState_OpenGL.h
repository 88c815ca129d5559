// Points in OpenGL: smooth points blended with their source alpha while they are drawn, or
// point sprites (screen-aligned squares over the bound texture) where the driver has them.
#pragma once
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/PointState.h"

namespace Quor::Graphics::OpenGL {

class RenderContext_OpenGL;

class PointState_OpenGL : public PointState {
public:
    explicit PointState_OpenGL(RenderContext_OpenGL& context);

    void setSize(float pointSize) override;
    bool setSpriteMode(bool on) override;
    void begin() override;
    void end() override;

    bool hasArbPointSprite() const { return arbPointSprite_; }
    bool hasNvPointSprite() const { return nvPointSprite_; }

private:
    RenderContext_OpenGL& context_;
    const BlendFactor* savedBlendSource_ = nullptr;
    const BlendFactor* savedBlendDestination_ = nullptr;
    bool arbPointSprite_;
    bool nvPointSprite_;
};

} // namespace Quor::Graphics::OpenGL
