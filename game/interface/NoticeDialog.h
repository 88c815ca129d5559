// A notice that the game plays on after: its text in "Verdana" 18, broken into lines that
// fit, on a small grey dialog with an OK button below. OK, ENTER or ESCAPE closes it; it
// stores nothing.
#pragma once
#include "engine/interface/OkDialog.h"

#include <string>
#include <vector>

namespace Vantor::Interface {

class NoticeDialog : public Quor::Interface::OkDialog {
public:
    static constexpr int WIDTH = 460;
    static constexpr int MARGIN = 25;
    static constexpr int LINE_GAP = 6;

    NoticeDialog(Quor::Interface::Desktop* desktop, const std::string& text);

    const std::vector<std::string>& getLines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace Vantor::Interface
