// The engine's frame rate as a text, shown in developer mode.
#pragma once
#include "engine/interface/Control.h"

#include <string>

namespace Quor::Interface {

class FrameRateText : public Control {
public:
    FrameRateText(Desktop* desktop, int x, int y, bool visible);

    // "%.0ffps" of the engine's frame rate.
    std::string getText() const;

    int getX() const { return x_; }
    int getY() const { return y_; }

private:
    int x_;
    int y_;
};

} // namespace Quor::Interface
