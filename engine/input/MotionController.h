// A game controller that reports three axis values as accelerations, in metres per second
// squared, and a few buttons.
#pragma once
#include "engine/input/ButtonState.h"
#include "engine/input/InputDevice.h"
#include "engine/math/TVectorN.h"

#include <vector>

namespace Quor::Input {

class MotionController : public InputDevice {
public:
    explicit MotionController(int buttonCount);

    virtual TVectorN<3, float> getAxes() const = 0;
    virtual TVectorN<3, float> getAcceleration() const = 0;

    // Throws std::out_of_range for an index outside the buttons.
    const ButtonState& getButton(int index) const { return buttons_.at(index); }
    int getButtonCount() const { return static_cast<int>(buttons_.size()); }
    // Whether any button was pressed this frame.
    bool wasAnyButtonPressed() const;

protected:
    ButtonState& button(int index) { return buttons_.at(index); }

private:
    std::vector<ButtonState> buttons_;
};

} // namespace Quor::Input
