// A dialog of the game's front end under test: the menus' engine with an application that
// keeps players as entities, the dialog put in front of the desktop with the pointer over
// it, and whether it has ended.
#pragma once
#include "game/config/SettingsManager.h"

#include "tests/game/interface/MenuFixture.h"
#include "tests/support/EngineFixture.h"

namespace QuorTest {

class DialogFixture : public MenuFixture {
protected:
    DialogFixture() { makeApplication = &RecordingApplication::make; }

    static Vantor::Config::SettingsManager& settings() {
        return Vantor::Config::SettingsManager::getInstance();
    }
    // The dialog in front of the desktop, watched until it ends.
    template <class Dialog>
    Dialog* open(Dialog* dialog) {
        root().addChild(dialog, Quor::Interface::ParentWindow::FRONT);
        endings.watch(dialog);
        subject_ = dialog;
        mouse(400, 300);
        return dialog;
    }
    // The dialog opened last has ended.
    bool ended() const { return endings.hasEnded(subject_); }

private:
    const Quor::Std::Subject* subject_ = nullptr;
};

} // namespace QuorTest
