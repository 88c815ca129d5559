// The table shown after a round that does not end the match: the rules' result text over
// each player's score message, on an orange box near the top of the screen.
#pragma once
#include "engine/interface/Dialog.h"

#include <string>
#include <vector>

namespace Vantor::Interface {

class Scoreboard;

class EndOfRoundUI : public Quor::Interface::Dialog {
public:
    static constexpr int WIDTH = 300;
    static constexpr int BOTTOM = 120;

    // The rules give the texts (none: no rows); an empty text gets no row.
    EndOfRoundUI(Quor::Interface::Desktop* desktop, const Scoreboard* rules);

    const std::vector<std::string>& getLines() const { return lines_; }

private:
    // A row of the text centred across the table with its top at y.
    void addRow(const std::string& text, int y);

    std::vector<std::string> lines_;
};

} // namespace Vantor::Interface
