// A button of a fixed 12 x 12 pixels with a checked state: a click checks it, or flips it
// when it toggles, and tells the observers only when the state changed. Code that sets the
// state tells nobody.
#pragma once
#include "engine/interface/Button.h"

namespace Quor::Interface {

class StateButton : public Button {
public:
    static constexpr int SIZE = 12;

    // The bounds' min corner.
    StateButton(Desktop* desktop, const Vector2i& position);

    // ---- Virtual operations of its own, after the button's.

    virtual bool isChecked() const { return checked_; }
    virtual void setChecked(bool checked) { checked_ = checked; }
    virtual bool isToggle() const { return toggle_; }
    virtual void setToggle(bool toggle) { toggle_ = toggle; }
    // The tick's or the dot's colour: white, or dark grey while disabled.
    virtual Colour getCheckColour() const;

    // ---- Overrides.

    void onClick() override;
    // The frame is white, or grey while disabled.
    void onEnabledChanged() override;
    // Keeps the min corner; the size is always 12 x 12.
    void setBounds(const TBoundingBox<2, int>& bounds) override;

private:
    bool checked_ = false;
    bool toggle_ = false;
};

} // namespace Quor::Interface
