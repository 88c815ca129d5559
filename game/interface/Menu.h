// A menu: a small dialog holding one column of equal text buttons, built from a table of
// labels and a table of command ids (each button's component id is its command id). It adds
// itself in front of its parent window when it is made. No key accepts it; what the buttons
// do is the deriving menu's (MainMenu).
#pragma once
#include "engine/interface/NestingDialog.h"

namespace Quor::Interface {
class ParentWindow;
}

namespace Vantor::Interface {

class Menu : public Quor::Interface::NestingDialog {
public:
    static constexpr int WIDTH = 260;
    static constexpr int MARGIN_X = 30;
    static constexpr int MARGIN_Y = 20;
    static constexpr int BUTTON_WIDTH = 200;
    static constexpr int BUTTON_HEIGHT = 50;
    static constexpr int BUTTON_PITCH = 70;
    static constexpr int FONT_SIZE = 18;

    // Button i gets label i and id i. The parent (not null) takes the menu at its front.
    Menu(Quor::Interface::ParentWindow* parent, const char* const* labels, const int* ids,
         int count);

    // 70 x count + 20 high, 40 with no buttons.
    static int heightFor(int count);
};

} // namespace Vantor::Interface
