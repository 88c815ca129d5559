// The settings hub of both menus: "Player Setup" opens the players dialog and "Graphics
// Setup" the game kit's graphics dialog as its sub-dialog (it hides meanwhile); "Input
// Setup" is shown and always disabled; "Play sound effects" is the one setting it stores
// itself, on OK only. What the sub-dialogs change they store themselves, whatever way this
// dialog closes.
#pragma once
#include "engine/interface/OkDialog.h"

namespace Vantor::Interface {

class SettingsDialog : public Quor::Interface::OkDialog {
public:
    enum : int { GRAPHICS_ID = 747, PLAYERS_ID = 748, SOUND_ID = 749, INPUT_ID = 750 };
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 295;

    explicit SettingsDialog(Quor::Interface::Desktop* desktop);

    // "Player Setup" and "Graphics Setup" open their dialogs; the rest is the OK dialog's.
    void notify(Quor::Std::Subject* subject, int event) override;
    // The window's own ending, then, when accepted, the sound setting.
    void notifyDeleted() override;
};

} // namespace Vantor::Interface
