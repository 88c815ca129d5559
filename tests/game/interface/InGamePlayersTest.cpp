// The players dialog reached from the in-game menu in the middle of a throw: the thrower's
// style edited and the other player removed while the horseshoe is in the hand. The match
// goes on (the new style throws, the removed player's throws pass), ends with a result for
// the player who stayed, and the settings save and load again with what the dialogs made.
// And one player chosen for both default players plays both sides of a match.
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/OkDialog.h"
#include "game/ThrowingStyle.h"
#include "game/config/SettingsManager.h"
#include "game/entities/CustomGameFactory.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/interface/HallOfFameDialog.h"
#include "game/interface/MainMenu.h"
#include "game/interface/PlayerDialog.h"
#include "game/interface/PlayersDialog.h"
#include "game/interface/SettingsDialog.h"
#include "game/throws/Throw.h"

#include "tests/game/entities/MatchFixture.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Vantor::Config::SettingsManager;
using Vantor::Entities::Player;
using Vantor::Entities::ScoreCheckState;
using Vantor::Entities::ThrowingState;
using Vantor::Entities::WatchingHorseshoesState;
using Vantor::Interface::MainMenu;
using Vantor::Interface::PlayerDialog;
using Vantor::Interface::PlayersDialog;
using Vantor::Interface::SettingsDialog;

class InGamePlayers : public MatchFixture {
protected:
    // A custom game of the two default players on Meadow under the official rules, one
    // round long, the description clicked away.
    void start(bool addPlayers = true) {
        if (addPlayers)
            addDefaultPlayers(2);
        Vantor::Base::CustomGameFactory factory(2, "Levels/Meadow.xml", false, 0, false);
        play(factory.create(app), "", 0, true);
        ASSERT_TRUE(waitFor<Vantor::Entities::DescribingRulesState>(1.0f));
        click();
        ASSERT_NE(stateIs<WatchingHorseshoesState>(), nullptr);
        rules()->setMaxRounds(1);
    }
    void clickOn(const Quor::Interface::Component& c) {
        const Quor::TBoundingBox<2, int> b = c.getAbsoluteBounds();
        host->cursorX = (b.min[0] + b.max[0]) / 2;
        host->cursorY = (b.min[1] + b.max[1]) / 2;
        frame();
        click();
    }
    template <class T>
    T* front() const {
        const auto& windows = window().getChildWindows();
        return windows.empty() ? nullptr : dynamic_cast<T*>(windows.front());
    }
    // The list's row clicked, as a person picks a player.
    void clickRow(PlayersDialog& d, int row) {
        auto& list =
            *dynamic_cast<Quor::Interface::ListBox*>(d.findControl(PlayersDialog::LIST_ID));
        const Quor::TBoundingBox<2, int> b = list.getAbsoluteBounds();
        host->cursorX = b.min[0] + 20;
        host->cursorY = b.min[1] + list.getRowHeight() * row + list.getRowHeight() / 2;
        frame();
        click();
    }
};

TEST_F(InGamePlayers, TheThrowersStyleEditedAndHisOpponentRemovedMidThrowLeaveAMatchThatEnds) {
    start();
    SettingsManager& settings = SettingsManager::getInstance();
    const SettingsManager::PlayerHandle thrower = rules()->getPlayerHandle(0);
    const SettingsManager::PlayerHandle opponent = rules()->getPlayerHandle(1);
    ASSERT_TRUE(thrower.get() && opponent.get());
    click();
    ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
    ASSERT_EQ(rules()->getCurrentThrower(), thrower.get());

    // ESCAPE, "Settings", "Player Setup", with the horseshoe in the hand.
    tap(K::ESCAPE);
    MainMenu* menu = front<MainMenu>();
    ASSERT_NE(menu, nullptr);
    clickOn(*menu->findControl(MainMenu::SETTINGS));
    SettingsDialog* settingsDialog = front<SettingsDialog>();
    ASSERT_NE(settingsDialog, nullptr);
    clickOn(*settingsDialog->findControl(SettingsDialog::PLAYERS_ID));
    PlayersDialog* players = front<PlayersDialog>();
    ASSERT_NE(players, nullptr);

    // The thrower edited to the arcade style.
    clickRow(*players, 0);
    clickOn(*players->findControl(PlayersDialog::EDIT_ID));
    PlayerDialog* edit = front<PlayerDialog>();
    ASSERT_NE(edit, nullptr);
    auto& styles =
        *dynamic_cast<Quor::Interface::DropDown*>(edit->findControl(PlayerDialog::STYLE_ID));
    styles.select(styles.findItem("Arcade"));
    clickOn(*edit->findControl(Quor::Interface::OkDialog::OK_ID));
    ASSERT_EQ(front<PlayersDialog>(), players);
    EXPECT_EQ(thrower.get()->getThrowingStyle().getName(), "Arcade");

    // The opponent removed, then "Done", "OK" and ESCAPE back to the match.
    clickRow(*players, 1);
    clickOn(*players->findControl(PlayersDialog::REMOVE_ID));
    EXPECT_EQ(opponent.get(), nullptr);
    clickOn(*players->findControl(Quor::Interface::OkDialog::OK_ID));
    ASSERT_EQ(front<SettingsDialog>(), settingsDialog);
    clickOn(*settingsDialog->findControl(Quor::Interface::OkDialog::OK_ID));
    ASSERT_EQ(front<MainMenu>(), menu);
    tap(K::ESCAPE);
    ASSERT_EQ(window().findWindow(MainMenu::MENU_ID), nullptr);
    ASSERT_TRUE(playing->isEnabled());

    // Both of the thrower's horseshoes go in the arcade style's two clicks; the removed
    // player's pass once the first of them is called for.
    for (int shoe = 0; shoe < 2; ++shoe) {
        SCOPED_TRACE(shoe);
        if (shoe == 1) {
            ASSERT_TRUE(waitFor<WatchingHorseshoesState>(20.0f));
            click();
            ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
        }
        for (int i = 0; i < 4 && stateIs<ThrowingState>(); ++i) {
            click();
            for (int j = 0; j < 20 && stateIs<ThrowingState>(); ++j)
                frame();
        }
        ASSERT_EQ(stateIs<ThrowingState>(), nullptr) << "released";
        EXPECT_TRUE(horseshoesFinite());
    }
    EXPECT_EQ(cues->count("Whoosh"), 2);
    // The pick-up click for the next horseshoe, which is the removed player's.
    click();
    ASSERT_TRUE(waitFor<ScoreCheckState>(30.0f));
    ASSERT_TRUE(rules()->hasGameEnded());
    EXPECT_NE(front<Vantor::Interface::HallOfFameDialog>(), nullptr);
    const auto& entries = settings.getHighScoreList(Vantor::GameType::OFFICIAL).getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getPlayerName(), "Player 1");
    EXPECT_EQ(entries[0].getNumThrown(), 2u);

    // The next level of play follows the click, with the one player left.
    click();
    ASSERT_TRUE(waitFor<Vantor::Entities::DescribingRulesState>(2.0f));

    // What was changed saves and loads again.
    ASSERT_TRUE(settings.save());
    SettingsManager loaded;
    ASSERT_TRUE(loaded.load());
    ASSERT_EQ(loaded.getPlayers().size(), 1u);
    const Player* stayed = loaded.getPlayers()[0].get();
    ASSERT_NE(stayed, nullptr);
    EXPECT_EQ(stayed->getName(), "Player 1");
    EXPECT_EQ(stayed->getThrowingStyle().getName(), "Arcade");
    EXPECT_EQ(stayed->getRoundsPlayed(), 1u);
    EXPECT_EQ(loaded.getDefaultPlayerID(0), stayed->getPersistentID());
    EXPECT_FALSE(loaded.getDefaultPlayerID(1).isValid());
    EXPECT_EQ(loaded.getHighScoreList(Vantor::GameType::OFFICIAL).getEntries().size(), 1u);
}

TEST_F(InGamePlayers, OnePlayerChosenForBothDefaultPlayersPlaysBothSidesAndIsSavedOnce) {
    addDefaultPlayers(2);
    SettingsManager& settings = SettingsManager::getInstance();
    const Vantor::Entities::PersistentID first = settings.getDefaultPlayerID(0);
    auto* players = new PlayersDialog(window().getDesktop());
    window().addChild(players, Quor::Interface::ParentWindow::FRONT);
    auto& second = *dynamic_cast<Quor::Interface::DropDown*>(
        players->findControl(PlayersDialog::DEFAULT_2_ID));
    second.select(second.findItemById(int(first.getValue())));
    clickOn(*players->findControl(Quor::Interface::OkDialog::OK_ID));
    ASSERT_EQ(settings.getDefaultPlayerID(1), first);

    start(false);
    ASSERT_EQ(rules()->getPlayerHandle(0).get(), rules()->getPlayerHandle(1).get());
    for (int shoe = 0; shoe < 4; ++shoe) {
        SCOPED_TRACE(shoe);
        ASSERT_TRUE(waitFor<WatchingHorseshoesState>(20.0f));
        click();
        ASSERT_TRUE(waitFor<ThrowingState>(2.0f));
        ASSERT_TRUE(swing(40));
    }
    EXPECT_EQ(cues->count("Whoosh"), 4);
    ASSERT_TRUE(waitFor<ScoreCheckState>(30.0f));
    ASSERT_TRUE(rules()->hasGameEnded());
    EXPECT_EQ(rules()->getScoreRecord(0)->getTotals().thrown, 2);
    EXPECT_EQ(rules()->getScoreRecord(1)->getTotals().thrown, 2);
    EXPECT_EQ(settings.getHighScoreList(Vantor::GameType::OFFICIAL).getEntries().size(), 2u);

    ASSERT_TRUE(settings.save());
    SettingsManager loaded;
    ASSERT_TRUE(loaded.load());
    ASSERT_EQ(loaded.getPlayers().size(), 2u);
    EXPECT_EQ(loaded.getDefaultPlayerID(0), first);
    EXPECT_EQ(loaded.getDefaultPlayerID(1), first);
    const Player* both = loaded.getPlayerByID(first).get();
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getRoundsPlayed(), 2u) << "once for each side";
    const auto& entries = loaded.getHighScoreList(Vantor::GameType::OFFICIAL).getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].getPlayerName(), entries[1].getPlayerName());
}

} // namespace
} // namespace QuorTest
