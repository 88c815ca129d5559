// The small text the desktop shows under the cursor after it has rested on an element with
// a tool-tip text: always black, on white, drawn over everything and taking no input.
#pragma once
#include "engine/interface/StaticText.h"

#include <string>

namespace Quor::Interface {

class ToolTip : public StaticText {
public:
    ToolTip(Desktop* desktop, const std::string& text);

    // The colour becomes black; its alpha stays.
    void setTextStyle(const Fonts::TextStyle& style) override;
};

} // namespace Quor::Interface
