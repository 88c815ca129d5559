// The small text the desktop shows under the cursor after it has rested on an element with
// a tool-tip text: always black, on white, drawn over everything and taking no input.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/Control.h"

#include <string>

namespace Quor::Interface {

class ToolTip : public Control {
public:
    ToolTip(Desktop* desktop, const std::string& text);

    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    const Fonts::TextStyle& getTextStyle() const { return style_; }
    // The colour becomes black; its alpha stays.
    virtual void setTextStyle(const Fonts::TextStyle& style);

private:
    std::string text_;
    Fonts::TextStyle style_;
};

} // namespace Quor::Interface
