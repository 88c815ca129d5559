// "Horseshoes Thrown": the in-game heading over the players' horseshoes thrown in the lightning
// game.
#pragma once
#include "engine/interface/StaticText.h"
#include "engine/math/TVectorN.h"

namespace Vantor::Interface {

class NumberHorseshoesThrownText : public Quor::Interface::StaticText {
public:
    NumberHorseshoesThrownText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position);
};

} // namespace Vantor::Interface
