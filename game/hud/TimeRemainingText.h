// "Time Remaining: " and the seconds left in the lightning turn, to one decimal.
#pragma once
#include "engine/interface/DynamicText.h"
#include "engine/math/TVectorN.h"

namespace Vantor::Interface {

class TurnTimer;

class TimeRemainingText : public Quor::Interface::DynamicText {
public:
    // The rules are not owned; the text lives no longer than they do.
    TimeRemainingText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position,
                      const TurnTimer* rules);

    void getText(std::string& out) override;

private:
    const TurnTimer* rules_;
};

} // namespace Vantor::Interface
