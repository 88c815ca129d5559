// "Score": the in-game heading over the players' points.
#pragma once
#include "engine/interface/StaticText.h"
#include "engine/math/TVectorN.h"

namespace Vantor::Interface {

class ScoreText : public Quor::Interface::StaticText {
public:
    ScoreText(Quor::Interface::Desktop* desktop, const Quor::Vector2i& position);
};

} // namespace Vantor::Interface
