// The credits: a column of lines in "Verdana" 18 on black, each centred on the widest, which
// sets the dialog's width (plus 60), and an OK button below them. OK, ENTER or ESCAPE closes
// it; it stores nothing. The main menu's "Credits" opens it as its sub-dialog.
#pragma once
#include "engine/interface/OkDialog.h"

#include <vector>

namespace Vantor::Interface {

class CreditDialog : public Quor::Interface::OkDialog {
public:
    struct Line {
        const char* text;
        // The gap below the line.
        int spacing;
    };
    static constexpr int WIDTH_MARGIN = 60;
    static constexpr int FIRST_TOP = 30;

    explicit CreditDialog(Quor::Interface::Desktop* desktop);

    // The lines in order, top to bottom.
    static const std::vector<Line>& lines();
};

} // namespace Vantor::Interface
