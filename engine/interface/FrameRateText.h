// The engine's frame rate as a text, shown in developer mode in its own font.
#pragma once
#include "engine/interface/DynamicText.h"

#include <string>

namespace Quor::Interface {

class FrameRateText : public DynamicText {
public:
    // Wide enough for "NNfps" whole in its font, within the text margin.
    static constexpr int WIDTH = 68;

    // Loads its font through the desktop's render context; without one it keeps the
    // default font. The bounds start at the position, WIDTH wide and one line high.
    FrameRateText(Desktop* desktop, const Vector2i& position);

    // "%.0ffps" of the engine's frame rate.
    void getText(std::string& out) override;
};

} // namespace Quor::Interface
