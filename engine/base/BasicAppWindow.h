// The application's main window on the desktop of the engine's window: it fills the desktop
// window, shows the 3-D scene as its background, holds the game's dialogs and menus as child
// windows, and hands every key that nothing in the interface used to a keyboard of its own,
// from which the game reads its key presses.
#pragma once
#include "engine/interface/ParentWindow.h"

#include <memory>

namespace Quor::Input {
class DeltaKeyboard;
}

namespace Quor::Base {

class UpdateList;

class BasicAppWindow : public Quor::Interface::ParentWindow {
public:
    // The keyboard steps with the interface subsystem's update list.
    explicit BasicAppWindow(Quor::Interface::Desktop* desktop);
    ~BasicAppWindow() override;

    // A key that the child windows and the controls leave unused goes to the keyboard.
    bool onKeyReleased(Quor::Interface::ModifierMask mask,
                       const Quor::Input::KeyEnumeration& key) override;
    bool onKeyPressed(Quor::Interface::ModifierMask mask,
                      const Quor::Input::KeyEnumeration& key) override;

    // The key events that nothing in the interface used.
    Quor::Input::DeltaKeyboard& getKeyboard() const { return *keyboard_; }

private:
    UpdateList* updateList() const;

    std::unique_ptr<Quor::Input::DeltaKeyboard> keyboard_;
};

} // namespace Quor::Base
