// The choice between a window of a typed size and full screen (800 x 600). Accepted, it
// writes the choice into "Quor.ini" for the next start; the running window stays as it is.
// A typed size is read as a number (what is not one counts as 0), raised to the smallest
// window and lowered to the screen, so the next start can always open it.
#pragma once
#include "engine/interface/OkDialog.h"
#include "engine/math/TBoundingBox.h"

#include <string>

namespace QuorGK::Interface {

class GraphicsDialog : public Quor::Interface::OkDialog {
public:
    enum : int { WINDOWED_ID = 747, FULL_SCREEN_ID = 748, WIDTH_ID = 749, HEIGHT_ID = 750 };
    static constexpr int MIN_WIDTH = 660;
    static constexpr int MIN_HEIGHT = 500;

    explicit GraphicsDialog(Quor::Interface::Desktop* desktop);

    // Applies the choice when the dialog was accepted, then ends as a window does.
    void notifyDeleted() override;

    // The window's place that the fields and the radio buttons stand for now.
    Quor::TBoundingBox<2, int> getChosenRect(bool& fullScreen) const;

    // The leading decimal digits of a text after white space; 0 when it starts otherwise,
    // and at most the largest int.
    static int readSize(const std::string& text);

private:
    void apply();
};

} // namespace QuorGK::Interface
