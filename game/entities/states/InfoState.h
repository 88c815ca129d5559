// A timed state that shows an information dialog, a text under a title, while it is
// current; the dialog stays up until the state itself goes, after the next one entered.
#pragma once
#include "game/entities/states/ShownDialog.h"
#include "game/entities/states/TimerState.h"

#include <string>

namespace Quor::Interface {
class Desktop;
}

namespace Vantor::Entities {

class InfoState : public TimerState {
public:
    // Lays the dialog out on the desktop at once; it shows from enter.
    InfoState(Quor::Interface::Desktop* desktop, const std::string& text, const std::string& title,
              float duration, State* next);

    // The dialog goes in front of the application's window.
    void enter() override;

    QuorGK::Interface::InfoDialog* getDialog() const { return dialog_.get(); }

private:
    ShownDialog dialog_;
};

} // namespace Vantor::Entities
