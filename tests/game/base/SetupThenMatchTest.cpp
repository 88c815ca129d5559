// The settings and the custom game chosen through the dialogs of the running application,
// then the match they lead to: with every player removed, or one default player removed and
// the other chosen for both slots, the custom game still starts (asking for a made player
// where a slot has none), and what was stored saves and loads again cleanly.
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/OkDialog.h"
#include "engine/interface/RadioButton.h"
#include "game/GameType.h"
#include "game/config/Player.h"
#include "game/entities/CustomGame.h"
#include "game/entities/rules/Rules.h"
#include "game/interface/CustomGameDialog.h"
#include "game/interface/MainMenu.h"
#include "game/interface/PlayerDialog.h"
#include "game/interface/PlayersDialog.h"
#include "game/interface/SettingsDialog.h"

#include "tests/game/base/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Quor::Interface::DropDown;
using Quor::Interface::OkDialog;
using Vantor::Config::SettingsManager;
using Vantor::Interface::CustomGameDialog;
using Vantor::Interface::MainMenu;
using Vantor::Interface::PlayerDialog;
using Vantor::Interface::PlayersDialog;
using Vantor::Interface::SettingsDialog;

// Ann (default player 0) and Bob (default player 1), neither asking for settings.
const char* const ANN_AND_BOB =
    "<Vantor><NextObjectID value=\"2\"/>"
    "<Player id=\"0\" name=\"Ann\" throwingStyle=\"Arcade\" difficulty=\"Easy\" ask=\"false\" "
    "showHints=\"true\" roundsPlayed=\"0\" gamesPlayed=\"0\"/>"
    "<Player id=\"1\" name=\"Bob\" throwingStyle=\"Arcade\" difficulty=\"Hard\" ask=\"false\" "
    "showHints=\"true\" roundsPlayed=\"0\" gamesPlayed=\"0\"/>"
    "<DefaultPlayer defaultIndex=\"0\" playerID=\"0\"/><DefaultPlayer defaultIndex=\"1\" "
    "playerID=\"1\"/></Vantor>";

class SetupThenMatch : public ApplicationFixture {
protected:
    void toMenu() {
        tap(K::ENTER);
        tap(K::ENTER);
        ASSERT_NE(front<MainMenu>(), nullptr);
    }
    void choose(int command) {
        MainMenu* menu = front<MainMenu>();
        ASSERT_NE(menu, nullptr);
        clickCentreOf(*menu->findControl(command));
    }
    // The row chosen as a click on it does; the recording context measures no text, so the
    // list's rows have no height to click.
    static void chooseRow(PlayersDialog& d, int row) {
        dynamic_cast<Quor::Interface::ListBox*>(d.findControl(PlayersDialog::LIST_ID))->select(row);
        d.updateButtons();
    }
    // The players named in the list, in order.
    static std::string listed(PlayersDialog& d) {
        auto& list =
            *dynamic_cast<Quor::Interface::ListBox*>(d.findControl(PlayersDialog::LIST_ID));
        std::string names;
        for (int i = 0; i < list.getItemCount(); ++i)
            names += (i ? " " : "") + list.getItem(i).text;
        return names;
    }
    // The name in the front player dialog and its slot, "slot name"; "none" without one.
    std::string askedFor() const {
        auto* dialog = front<PlayerDialog>();
        if (!dialog)
            return "none";
        return std::to_string(dialog->getSlot()) + " " +
               dynamic_cast<Quor::Interface::EditControl*>(
                   dialog->findControl(PlayerDialog::NAME_ID))
                   ->getCurrentText();
    }
    static SettingsManager& settings() { return SettingsManager::getInstance(); }
};

struct Case {
    const char* what;
    int removeRows; // the list's first rows removed, one after another
    bool bobInBothSlots;
    std::vector<std::string> asked; // the player dialogs before the match, "slot name"
    std::vector<std::string> match; // its players' names
    std::vector<std::string> saved; // the players saved, by name
    std::vector<uint32_t> slots;    // the default players' ids saved
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class PlayersThenMatch : public SetupThenMatch, public ::testing::WithParamInterface<Case> {};

TEST_P(PlayersThenMatch, StillLeadsToAMatchThatSavesCleanly) {
    const Case& c = GetParam();
    std::ofstream("Settings.xml") << ANN_AND_BOB;
    start();
    toMenu();

    // Settings, Player Setup: the removals, Bob chosen for slot 0 too, Done, OK.
    choose(MainMenu::SETTINGS);
    auto* settingsDialog = front<SettingsDialog>();
    ASSERT_NE(settingsDialog, nullptr);
    clickCentreOf(*settingsDialog->findControl(SettingsDialog::PLAYERS_ID));
    auto* players = front<PlayersDialog>();
    ASSERT_NE(players, nullptr);
    for (int i = 0; i < c.removeRows; ++i) {
        chooseRow(*players, 0);
        clickCentreOf(*players->findControl(PlayersDialog::REMOVE_ID));
    }
    EXPECT_EQ(listed(*players), c.removeRows == 2 ? "" : "Bob");
    if (c.bobInBothSlots) {
        auto& first = *dynamic_cast<DropDown*>(players->findControl(PlayersDialog::DEFAULT_1_ID));
        first.select(first.findItem("Bob"));
    }
    clickCentreOf(*players->findControl(OkDialog::OK_ID));
    ASSERT_EQ(front<SettingsDialog>(), settingsDialog);
    clickCentreOf(*settingsDialog->findControl(OkDialog::OK_ID));

    // Choose Game: "Classic" on "Meadow" for two players, OK.
    choose(MainMenu::CHOOSE_GAME);
    auto* custom = front<CustomGameDialog>();
    ASSERT_NE(custom, nullptr);
    auto& scenery = *dynamic_cast<DropDown*>(custom->findControl(CustomGameDialog::SCENERY_ID));
    scenery.select(scenery.findItem("Meadow"));
    auto& type = *dynamic_cast<DropDown*>(custom->findControl(CustomGameDialog::GAME_ID));
    type.select(type.findItem("Classic"));
    clickCentreOf(*custom->getControls()[8]); // "Two Player"
    clickCentreOf(*custom->findControl(OkDialog::OK_ID));
    EXPECT_EQ(front<MainMenu>(), nullptr) << "the menu closes";

    for (const std::string& asked : c.asked) {
        frame(16);
        EXPECT_EQ(askedFor(), asked);
        tap(K::ENTER);
    }
    frame(16);
    EXPECT_EQ(askedFor(), "none");
    auto* game = dynamic_cast<Vantor::Entities::CustomGame*>(app->getGame());
    ASSERT_NE(game, nullptr) << "the match has started";
    ASSERT_EQ(game->getNumPlayers(), 2u);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < 2; ++i)
        names.push_back(game->getPlayer(i).get() ? game->getPlayer(i).get()->getName() : "-");
    EXPECT_EQ(names, c.match);
    ASSERT_NE(game->getRules(), nullptr);
    EXPECT_EQ(&game->getRules()->getGameType(), &Vantor::GameType::CLASSIC);
    EXPECT_EQ(game->getRules()->getLevelFile().getText(), "Levels/Meadow.xml");

    // Saved, and read again as it was saved.
    ASSERT_TRUE(settings().save());
    SettingsManager loaded;
    ASSERT_TRUE(loaded.load());
    std::vector<std::string> saved;
    for (const auto& handle : loaded.getPlayers())
        saved.push_back(handle.get() ? handle.get()->getName() : "-");
    EXPECT_EQ(saved, c.saved);
    for (uint32_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(loaded.getDefaultPlayerID(slot).getValue(), c.slots[slot]) << slot;
    const auto& choices = loaded.getCustomGameSettings();
    EXPECT_EQ(choices.getScenery(), "Meadow");
    EXPECT_EQ(choices.getGame(), "Classic");
    EXPECT_EQ(choices.getNumPlayers(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, PlayersThenMatch,
                         ::testing::Values(Case{"EveryPlayerRemoved",
                                                2,
                                                false,
                                                {"0 Player 1", "1 Player 2"},
                                                {"Player 1", "Player 2"},
                                                {"Player 1", "Player 2"},
                                                {2, 3}},
                                           Case{"ADefaultPlayerRemovedAndTheOtherInBothSlots",
                                                1,
                                                true,
                                                {},
                                                {"Bob", "Bob"},
                                                {"Bob"},
                                                {1, 1}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
} // namespace QuorTest
