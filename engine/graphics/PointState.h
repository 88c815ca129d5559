// The point size and sprite mode the render context sets around every draw of points.
// Between begin and end the state is rendering: the sprite mode can't change then.
#pragma once

namespace Quor::Graphics {

class RenderContext;

class PointState {
public:
    explicit PointState(RenderContext& context) : renderContext_(context) {}
    PointState(const PointState&) = delete;
    PointState& operator=(const PointState&) = delete;
    virtual ~PointState() = default;

    virtual bool getSpriteMode() const { return spriteMode_; }
    // Throws "Currently rendering!" while rendering; false when the mode is unchanged.
    virtual bool setSpriteMode(bool on);
    virtual void setSize(float pointSize) { size_ = pointSize; }
    // Throws "Currently rendering!" when already rendering.
    virtual void begin();
    virtual void end() { rendering_ = false; }

    float getSize() const { return size_; }
    bool isRendering() const { return rendering_; }
    RenderContext& getRenderContext() const { return renderContext_; }

private:
    RenderContext& renderContext_;
    bool rendering_ = false;
    bool spriteMode_ = false;
    float size_ = 1.0f;
};

} // namespace Quor::Graphics
