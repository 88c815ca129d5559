// The line width, issued to OpenGL only when it changes.
#pragma once
#include "engine/graphics/LineState.h"

namespace Quor::Graphics::OpenGL {

class LineState_OpenGL : public LineState {
public:
    // Width 1, OpenGL's own start value: nothing is issued.
    LineState_OpenGL() : LineState(1.0f) {}

    void setWidth(float lineWidth) override;
};

} // namespace Quor::Graphics::OpenGL
