// A text control whose text its owner sets; a press of any mouse button on it tells its
// observers (event 0) while it is enabled, and is used up either way.
#pragma once
#include "engine/interface/TextControl.h"

#include <string>

namespace Quor::Interface {

class StaticText : public TextControl {
public:
    explicit StaticText(Desktop* desktop);
    StaticText(Desktop* desktop, const std::string& text);

    bool onMouseButton(const Input::MouseButtonEvent& event) override;
};

} // namespace Quor::Interface
