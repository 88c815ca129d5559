// "Time Remaining: " and the seconds left in the lightning turn, to one decimal.
#pragma once
#include "engine/interface/DynamicText.h"
#include "engine/math/TVectorN.h"

namespace Vantor::Entities {
class LightningRules;
}

namespace Vantor::Interface {

class TimeRemainingText : public Quor::Interface::DynamicText {
public:
    // The rules are not owned; the text lives no longer than they do.
    TimeRemainingText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position,
                      Entities::LightningRules* rules);

    void getText(std::string& out) override;

private:
    Entities::LightningRules* rules_;
};

} // namespace Vantor::Interface
