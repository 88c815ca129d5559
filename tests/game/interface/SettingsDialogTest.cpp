// The settings dialog: its items and their places, "Input Setup" that can't be clicked, the
// sound setting stored on OK only (the next cue silent), and its two sub-dialogs over the
// hidden dialog, whose changes stand even when the settings dialog is then cancelled.
#include "game/interface/SettingsDialog.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/Checkbox.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/config/Player.h"
#include "game/config/SoundCue.h"
#include "game/interface/PlayerDialog.h"
#include "game/interface/PlayersDialog.h"
#include "gamekit/interface/GraphicsDialog.h"

#include "tests/game/interface/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::Checkbox;
using Quor::Interface::TextButton;
using Vantor::Config::SettingsManager;
using Vantor::Interface::PlayersDialog;
using Vantor::Interface::SettingsDialog;

// Opens the settings dialog on the test desktop, operates it by mouse and keyboard, and checks its
// layout, the stored sound setting and the way into and back from its sub-dialogs. Two outcomes
// are kept apart: the checkbox is only a pending choice until the dialog is accepted, while work
// finished in a sub-dialog is already in the settings. ended() speaks of the settings dialog, so
// closing a sub-dialog must leave it false.
class SettingsDialogTest : public DialogFixture {
protected:
    SettingsDialog* open() { return DialogFixture::open(new SettingsDialog(desktop)); }
    static TextButton& buttonOf(SettingsDialog& d, int id) {
        return *dynamic_cast<TextButton*>(d.findControl(id));
    }
};

TEST_F(SettingsDialogTest, ItsItemsStandInAColumnAboveCancelAndOk) {
    SettingsDialog* dialog = open();
    // On an 800 x 600 desktop the left edge is (800 - 240) / 2 = 280, and the top is (600 - 295) /
    // 2 = 152.5, which drops to 152.
    EXPECT_EQ(dialog->getBounds(), rect(280, 152, 520, 447)); // 240 x 295, centred
    // Loading the font the dialog should use gives the number to compare with. This works only
    // because the font manager gives the same number for the same key.
    int32_t verdana = -1;
    context->getFontManager()->loadFont(verdana, Quor::Fonts::FontKey("Verdana", 18));

    struct Row {
        int id;
        TBoundingBox<2, int> bounds;
        std::string label;
        bool enabled;
    };
    // Bounds are relative to the dialog. The three setup buttons are 45 high and start 60 apart,
    // at 20, 80 and 140.
    const Row buttons[] = {
        {748, rect(20, 20, 220, 65), "Player Setup", true},
        {747, rect(20, 80, 220, 125), "Graphics Setup", true},
        {750, rect(20, 140, 220, 185), "Input Setup", false},
        {2, rect(22, 240, 112, 275), "Cancel", true},
        {1, rect(127, 240, 217, 275), "OK", true},
    };
    for (const Row& r : buttons) {
        SCOPED_TRACE(r.label);
        TextButton& b = buttonOf(*dialog, r.id);
        EXPECT_EQ(b.getBounds(), r.bounds);
        EXPECT_EQ(b.getLabel(), r.label);
        EXPECT_EQ(b.isEnabled(), r.enabled);
        EXPECT_EQ(b.getTextStyle().getFont(), verdana);
    }
    auto* sound = dynamic_cast<Checkbox*>(dialog->findControl(SettingsDialog::SOUND_ID));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getBounds(), rect(20, 205, 32, 217));
    EXPECT_TRUE(sound->isChecked());
    // The checkbox's text is found by position, as the last control; a control added after it
    // would make this lookup fail.
    auto* label = dynamic_cast<Quor::Interface::StaticText*>(dialog->getControls().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getCurrentText(), "Play sound effects");
    EXPECT_EQ(label->getBounds(), rect(39, 187, 239, 232));
    EXPECT_EQ(label->getTextStyle().getFont(), verdana);

    // "Input Setup" takes no click.
    clickCentreOf(buttonOf(*dialog, SettingsDialog::INPUT_ID));
    // Still a single window on the desktop, so the click opened no sub-dialog.
    EXPECT_EQ(root().getChildWindows().size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(ended());
}

TEST_F(SettingsDialogTest, TheSoundSettingIsStoredOnOkOnly) {
    struct Case {
        const char* how;
        bool accept;
        bool byKey;
        bool playsAfter;
    };
    const Case cases[] = {
        {"Cancel", false, false, true},
        {"ESCAPE", false, true, true},
        {"OK", true, false, false},
    };
    // Each round turns the sound on again, so the cases do not depend on one another. The order
    // still matters for what follows the loop: OK comes last and leaves the sound off, which the
    // final dialog needs in order to open unchecked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        settings().setPlaySounds(true);
        SettingsDialog* dialog = open();
        clickCentreOf(*dialog->findControl(SettingsDialog::SOUND_ID));
        EXPECT_FALSE(
            dynamic_cast<Checkbox*>(dialog->findControl(SettingsDialog::SOUND_ID))->isChecked());
        EXPECT_TRUE(settings().getPlaySounds()) << "nothing is stored before the dialog closes";
        // By mouse, the ids 1 and 2 are the OK and Cancel buttons.
        if (c.byKey)
            tap({c.accept ? &K::ENTER : &K::ESCAPE});
        else
            clickCentreOf(*dialog->findControl(c.accept ? 1 : 2));
        ASSERT_TRUE(ended());
        EXPECT_EQ(settings().getPlaySounds(), c.playsAfter);
        // Cues played so far are dropped, so the count below covers only the one requested next.
        // That cue shows that the setting takes effect as well as being stored.
        cues->played.clear();
        Vantor::Config::playSoundCue("Quitter");
        EXPECT_EQ(cues->count("Quitter"), c.playsAfter ? 1 : 0);
    }
    // Checked again and accepted, sounds come back.
    SettingsDialog* dialog = open();
    EXPECT_FALSE(
        dynamic_cast<Checkbox*>(dialog->findControl(SettingsDialog::SOUND_ID))->isChecked());
    clickCentreOf(*dialog->findControl(SettingsDialog::SOUND_ID));
    tap({&K::ENTER});
    ASSERT_TRUE(ended());
    EXPECT_TRUE(settings().getPlaySounds());
}

TEST_F(SettingsDialogTest, EachSetupOpensOverTheHiddenDialogAndLeadsBack) {
    struct Case {
        int button;
        bool players;
    };
    for (const Case& c :
         {Case{SettingsDialog::PLAYERS_ID, true}, Case{SettingsDialog::GRAPHICS_ID, false}}) {
        SCOPED_TRACE(c.button);
        SettingsDialog* dialog = open();
        clickCentreOf(buttonOf(*dialog, c.button));
        Quor::Interface::Window* sub = dialog->getSubdialog();
        ASSERT_NE(sub, nullptr);
        // The frontmost window is the first child of the root, so the sub-dialog must lie above
        // the dialog that opened it.
        EXPECT_EQ(root().getChildWindows().front(), sub);
        if (c.players)
            EXPECT_NE(dynamic_cast<PlayersDialog*>(sub), nullptr);
        else
            EXPECT_NE(dynamic_cast<QuorGK::Interface::GraphicsDialog*>(sub), nullptr);
        EXPECT_FALSE(dialog->isVisible());
        // The watch is set while the sub-dialog still exists; after ESCAPE its ending is asked of
        // the watch and not of the pointer.
        const Endings::Watch watchedSub = endings.watch(sub);
        tap({&K::ESCAPE});
        EXPECT_TRUE(endings.hasEnded(watchedSub));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(frontWindow<SettingsDialog>(), dialog);
        EXPECT_FALSE(ended());
        // This dialog was never accepted or cancelled, so it is destroyed by hand before the next
        // round opens its own.
        dialog->destroy();
    }
}

TEST_F(SettingsDialogTest, APlayerMadeInPlayerSetupStandsWhenTheSettingsAreCancelled) {
    SettingsDialog* dialog = open();
    clickCentreOf(buttonOf(*dialog, SettingsDialog::PLAYERS_ID));
    auto* players = frontWindow<PlayersDialog>();
    ASSERT_NE(players, nullptr);
    clickCentreOf(*players->findControl(PlayersDialog::NEW_ID));
    ASSERT_NE(frontWindow<Vantor::Interface::PlayerDialog>(), nullptr);
    tap({&K::ENTER}); // the new player, as it is
    ASSERT_EQ(frontWindow<PlayersDialog>(), players);
    clickCentreOf(*players->findControl(Quor::Interface::OkDialog::OK_ID)); // "Done"
    ASSERT_EQ(frontWindow<SettingsDialog>(), dialog);
    // Cancelling here drops only the settings dialog's own choices; the player was added when its
    // own dialog was accepted and must remain.
    clickCentreOf(*dialog->findControl(Quor::Interface::OkDialog::CANCEL_ID));
    ASSERT_TRUE(ended());
    ASSERT_EQ(settings().getPlayers().size(), 1u);
    EXPECT_EQ(settings().getPlayers()[0].get()->getName(), "<unnamed>");
}

} // namespace
} // namespace QuorTest
