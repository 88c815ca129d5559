// The line width the render context keeps; its OpenGL form issues the width on a change.
#pragma once

namespace Quor::Graphics {

class LineState {
public:
    explicit LineState(float lineWidth) : width_(lineWidth) {}
    LineState(const LineState&) = delete;
    LineState& operator=(const LineState&) = delete;
    virtual ~LineState() = default;

    virtual void setWidth(float lineWidth) { width_ = lineWidth; }
    // Around every draw of a line primitive.
    virtual void begin() {}
    virtual void end() {}

    float getWidth() const { return width_; }

private:
    float width_;
};

} // namespace Quor::Graphics
