// The point size and sprite mode the render context sets around every draw of points.
// Between begin and end the state is rendering: the sprite mode can't change then.
#pragma once

namespace Quor::Graphics {

class RenderContext;

class PointState {
public:
    explicit PointState(RenderContext& context) : renderContext(context) {}
    PointState(const PointState&) = delete;
    PointState& operator=(const PointState&) = delete;
    virtual ~PointState() = default;

    virtual bool getSpriteMode() const { return spriteMode; }
    // Throws "Currently rendering!" while rendering; false when the mode is unchanged.
    virtual bool setSpriteMode(bool on);
    virtual void setSize(float pointSize) { size = pointSize; }
    // Throws "Currently rendering!" when already rendering.
    virtual void begin();
    virtual void end() { rendering = false; }

    float getSize() const { return size; }
    bool isRendering() const { return rendering; }
    RenderContext& getRenderContext() const { return renderContext; }

private:
    RenderContext& renderContext;
    bool rendering = false;
    bool spriteMode = false;
    float size = 1.0f;
};

} // namespace Quor::Graphics
