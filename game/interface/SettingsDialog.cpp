/*
 * Lays out a menu of buttons and one check box, and opens a further dialog when one of the first
 * two buttons is pressed. The constructor gives the buttons and the label one shared font. notify
 * acts on the two button ids and leaves the other events to the base class, and notifyDeleted
 * copies the check box into the settings once the dialog has been accepted.
 */
#include "game/interface/SettingsDialog.h"

#include "engine/interface/Checkbox.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/config/SettingsManager.h"
#include "game/interface/PlayersDialog.h"
#include "game/interface/Subdialog.h"
#include "gamekit/interface/DialogLayout.h"
#include "gamekit/interface/GraphicsDialog.h"

namespace Vantor::Interface {

using Quor::rect;
using Quor::TBoundingBox;
using Quor::Vector2i;
using QuorGK::Interface::loadDialogFont;
using QuorGK::Interface::setFont;

SettingsDialog::SettingsDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop) {
    const int32_t font = loadDialogFont(*this);
    // Returns the button it was given, so that a call can wrap the one that creates the button.
    auto place = [&](Quor::Interface::TextButton* button, const TBoundingBox<2, int>& bounds) {
        setFont(*button, font);
        button->setBounds(bounds);
        return button;
    };
    // The position (0, 0) is only a placeholder, since place sets the final bounds at once.
    place(addOkButton(Vector2i(0, 0)), rect(127, 240, 217, 275));
    place(addCancelButton(Vector2i(0, 0)), rect(22, 240, 112, 275));

    // Each button is 45 high and the tops are 60 apart, which leaves 15 between neighbours.
    auto item = [&](const char* label, int id, int top) {
        auto* button = new Quor::Interface::TextButton(getDesktop());
        button->setLabel(label);
        button->setId(id);
        place(button, rect(20, top, 220, top + 45));
        addControl(button);
        return button;
    };
    item("Player Setup", PLAYERS_ID, 20);
    item("Graphics Setup", GRAPHICS_ID, 80);
    item("Input Setup", INPUT_ID, 140)->disable();

    auto* sound = new Quor::Interface::Checkbox(getDesktop(), Vector2i(20, 205));
    sound->setId(SOUND_ID);
    sound->setChecked(Config::SettingsManager::getInstance().getPlaySounds());
    addControl(sound);
    auto* label = new Quor::Interface::StaticText(getDesktop(), "Play sound effects");
    setFont(*label, font);
    label->setBounds(rect(39, 187, 239, 232));
    addControl(label);

    setBounds(rect(0, 0, WIDTH, HEIGHT));
}

// A press that opens a sub-dialog ends here. The OK and Cancel buttons must reach the base class,
// or the dialog couldn't be closed with them.
void SettingsDialog::notify(Quor::Std::Subject* subject, int event) {
    if (event == Quor::Std::Subject::EVENT_CHANGED) {
        if (auto* control = dynamic_cast<Quor::Interface::Control*>(subject)) {
            if (control->getId() == PLAYERS_ID) {
                openSubdialog(*this, new PlayersDialog(getDesktop()));
                return;
            }
            if (control->getId() == GRAPHICS_ID) {
                openSubdialog(*this, new QuorGK::Interface::GraphicsDialog(getDesktop()));
                return;
            }
        }
    }
    OkDialog::notify(subject, event);
}

void SettingsDialog::notifyDeleted() {
    OkDialog::notifyDeleted();
    if (!isAccepted())
        return;
    // Until this point a click changes the check box alone, so cancelling leaves the stored
    // setting as it was.
    if (auto* sound = dynamic_cast<Quor::Interface::Checkbox*>(findControl(SOUND_ID)))
        Config::SettingsManager::getInstance().setPlaySounds(sound->isChecked());
}

} // namespace Vantor::Interface
