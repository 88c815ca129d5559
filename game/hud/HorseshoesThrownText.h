// One player's name and horseshoes thrown in the round, in the player's colour.
#pragma once
#include "engine/interface/DynamicText.h"
#include "engine/math/TVectorN.h"

#include <cstdint>

namespace Vantor::Interface {

class Scoreboard;

class HorseshoesThrownText : public Quor::Interface::DynamicText {
public:
    // The rules are not owned; the text lives no longer than they do.
    HorseshoesThrownText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position,
                         const Scoreboard* rules, int32_t player);

    // "<name>: <thrown>"; "<No Player>" for a player the rules don't have.
    void getText(std::string& out) override;

private:
    const Scoreboard* rules_;
    int32_t player_;
};

} // namespace Vantor::Interface
