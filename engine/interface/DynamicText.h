// A text control that asks for its text each time it is drawn, so what it shows follows
// the text from frame to frame.
#pragma once
#include "engine/interface/TextControl.h"

#include <string>

namespace Quor::Interface {

class DynamicText : public TextControl {
public:
    explicit DynamicText(Desktop* desktop) : Component(desktop), TextControl(desktop) {}

    // The text to show now, into an empty string.
    virtual void getText(std::string& out) = 0;

    // The text asked for, taken (a changed one is measured and placed), then drawn.
    void renderContent() override;
};

} // namespace Quor::Interface
