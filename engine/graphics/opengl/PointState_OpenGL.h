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

    bool hasArbPointSprite() const { return arbPointSprite; }
    bool hasNvPointSprite() const { return nvPointSprite; }

private:
    RenderContext_OpenGL& context;
    const BlendFactor* savedBlendSource = nullptr;
    const BlendFactor* savedBlendDestination = nullptr;
    bool arbPointSprite;
    bool nvPointSprite;
};

} // namespace Quor::Graphics::OpenGL
