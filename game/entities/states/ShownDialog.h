// An information dialog that a state shows and ends: held until closed, and forgotten when
// something else ends it first (its window going down with the application, say).
#pragma once
#include "engine/math/TVectorN.h"
#include "engine/std/Observer.h"

#include <string>
#include <vector>

namespace Quor::Interface {
class ParentWindow;
}

namespace QuorGK::Interface {
class InfoDialog;
}

namespace Vantor::Entities {

class ShownDialog : public Quor::Std::Observer {
public:
    ShownDialog() = default;
    ShownDialog(const ShownDialog&) = delete;
    ShownDialog& operator=(const ShownDialog&) = delete;
    ~ShownDialog() override { close(); }

    // Takes the dialog over; the one held before is closed.
    void hold(QuorGK::Interface::InfoDialog* dialog);
    // Holds a new dialog of the round in front of the window: its lines (under the title,
    // when there is one) laid out once, in the colour, centred across but not down.
    void show(Quor::Interface::ParentWindow& window, const std::vector<std::string>& lines,
              const std::string* title, const Quor::Vector3f& colour);
    // Ends the dialog held; none is held afterwards.
    void close();
    QuorGK::Interface::InfoDialog* get() const { return dialog_; }

    void notify(Quor::Std::Subject* subject, int event) override;

private:
    QuorGK::Interface::InfoDialog* dialog_ = nullptr;
};

} // namespace Vantor::Entities
