/*
 * Lays out the choices for a custom game from the stored settings and, once accepted, reads them
 * back, stores them and starts the game. The dialog keeps no pointers to its controls: the
 * constructor gives them ids and getChoices finds them by the same ids, so the two must change
 * together. Accepting takes effect in notifyDeleted, not at the click on OK.
 */
#include "game/interface/CustomGameDialog.h"

#include "engine/filesystem/Path.h"
#include "engine/interface/Checkbox.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/RadioGroup.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "game/GameType.h"
#include "game/RulesFactory.h"
#include "game/config/CustomGameSettings.h"
#include "game/config/SettingsManager.h"
#include "game/entities/CustomGameFactory.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/RulesFactoryRegistry.h"
#include "game/interface/FrontEnd.h"
#include "gamekit/interface/DialogLayout.h"

#include <set>

namespace Vantor::Interface {

using Quor::rect;
using Quor::TBoundingBox;
using Quor::Vector2i;
using Quor::Interface::Checkbox;
using Quor::Interface::DropDown;
using Quor::Interface::RadioButton;
using QuorGK::Interface::loadDialogFont;
using QuorGK::Interface::setFont;

namespace {

// The selected item's text; the first item's without a selection.
std::string choiceOf(const DropDown* list) {
    // A null list gives an empty string as well, so callers can pass the result of a failed
    // dynamic_cast.
    if (!list || list->getItemCount() == 0)
        return std::string();
    const Quor::Interface::ListControl::Item* item = list->getSelectedItem();
    return item ? item->text : list->getItem(0).text;
}

// A missing control and one that is not a state button both count as unchecked, since dynamic_cast
// gives null for either.
bool isChecked(const Quor::Interface::Control* control) {
    auto* button = dynamic_cast<const Quor::Interface::StateButton*>(control);
    return button && button->isChecked();
}

} // namespace

CustomGameDialog::CustomGameDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop) {
    const Config::CustomGameSettings stored =
        Config::SettingsManager::getInstance().getCustomGameSettings();
    setBounds(rect(0, 0, WIDTH, HEIGHT));
    const int32_t font = loadDialogFont(*this);

    auto label = [&](const char* text, const TBoundingBox<2, int>& bounds) {
        auto* label = new Quor::Interface::StaticText(getDesktop(), text);
        setFont(*label, font);
        label->setBounds(bounds);
        addControl(label);
    };
    auto choice = [&](int id, int top, const std::vector<std::string>& items,
                      const std::string& current) {
        auto* list = new DropDown(getDesktop());
        list->setId(id);
        list->setBounds(rect(30, top, 190, top + 30));
        for (const std::string& item : items)
            list->addItem(item);
        // The stored choice is matched by its text, so the items must be in the list before it is
        // looked up.
        list->select(list->findItem(current));
        addControl(list);
    };
    auto check = [&](int id, int top, bool checked) {
        auto* cycle = new Checkbox(getDesktop(), Vector2i(30, top));
        cycle->setId(id);
        cycle->setChecked(checked);
        addControl(cycle);
    };

    // The scenery: each level file by its name alone.
    std::vector<std::string> sceneries{Config::RANDOM_SCENERY};
    // The set keeps the files sorted and free of duplicates, so the list's order does not depend
    // on the order in which they are found.
    std::set<Quor::Filesystem::Path> files;
    Entities::Level::listLevelFiles(files);
    // "Levels/Ranch.xml" is listed as "Ranch"; createGameFactory puts the folder and the extension
    // back.
    for (const Quor::Filesystem::Path& file : files)
        sceneries.push_back(
            Quor::Filesystem::removeExtension(Quor::Filesystem::getFileName(file.getText())));
    // The random entry stands first, which makes it the one that choiceOf falls back to when
    // nothing is selected.
    choice(SCENERY_ID, 20, sceneries, stored.getScenery());
    check(CYCLE_SCENERY_ID, 58, stored.getCycleScenery());
    label("Cycle Scenery", rect(47, 49, 207, 79));

    // The game type: each rules factory's, in the registry's order.
    std::vector<std::string> games{Config::RANDOM_GAME};
    // The list holds names, not indices, so a stored choice does not depend on the registry's
    // order; createGameFactory turns the name back into an index.
    const RulesFactoryRegistry& registry = RulesFactoryRegistry::getInstance();
    for (uint32_t i = 0; i < registry.getCount(); ++i)
        games.push_back(registry.get(i).getGameType().getName());
    choice(GAME_ID, 95, games, stored.getGame());
    check(CYCLE_GAME_ID, 133, stored.getCycleGame());
    label("Cycle Game Type", rect(47, 124, 207, 154));

    {
        // Both buttons share this group, which makes them alternatives. Only the first gets an id,
        // because getChoices reads that one alone and takes unchecked to mean two players.
        Quor::Std::Ref<Quor::Interface::RadioGroup> group(new Quor::Interface::RadioGroup);
        auto* one = new RadioButton(getDesktop(), Vector2i(45, 173), group);
        one->setId(ONE_PLAYER_ID);
        addControl(one);
        label("One Player", rect(67, 163, 227, 193));
        // Any stored number of players other than 1 checks this button.
        auto* two = new RadioButton(getDesktop(), Vector2i(45, 208), group);
        addControl(two);
        label("Two Player", rect(67, 198, 227, 228));
        (stored.getNumPlayers() == 1 ? one : two)->setChecked(true);
    }

    // Both buttons are made at a nominal place and then moved: Cancel spans x 15 to 105 and OK 120
    // to 210, told apart by id.
    for (Quor::Interface::TextButton* button :
         {addOkButton(Vector2i(0, 0)), addCancelButton(Vector2i(0, 0))}) {
        setFont(*button, font);
        const int left = button->getId() == OK_ID ? 120 : 15;
        button->setBounds(rect(left, 250, left + 90, 285));
    }
}

// Reads the controls as they stand, accepted or not, and stores nothing. A control that cannot be
// found gives an empty name or an unchecked box rather than a failure.
Config::CustomGameSettings CustomGameDialog::getChoices() const {
    Config::CustomGameSettings choices;
    choices.setScenery(choiceOf(dynamic_cast<DropDown*>(findControl(SCENERY_ID))));
    choices.setCycleScenery(isChecked(findControl(CYCLE_SCENERY_ID)));
    choices.setGame(choiceOf(dynamic_cast<DropDown*>(findControl(GAME_ID))));
    choices.setCycleGame(isChecked(findControl(CYCLE_GAME_ID)));
    choices.setNumPlayers(isChecked(findControl(ONE_PLAYER_ID)) ? 1 : 2);
    return choices;
}

std::unique_ptr<Base::CustomGameFactory>
CustomGameDialog::createGameFactory(const Config::CustomGameSettings& choices) {
    // A name that belongs to no game type is passed on as index -1, with no error raised here.
    const GameType* type = GameType::find(choices.getGame());
    const int32_t typeIndex = type ? RulesFactoryRegistry::getInstance().indexOf(*type) : -1;
    // Scenery "Ranch" becomes "Levels/Ranch.xml". The random entry goes through the same pattern,
    // with no case of its own here.
    return std::make_unique<Base::CustomGameFactory>(
        choices.getNumPlayers(), Quor::Filesystem::Path("Levels/" + choices.getScenery() + ".xml"),
        choices.getCycleScenery(), typeIndex, choices.getCycleGame());
}

// Needs the controls to be there still, since getChoices looks them up. A cancelled dialog returns
// early and leaves the stored settings and any running game as they are.
void CustomGameDialog::notifyDeleted() {
    OkDialog::notifyDeleted();
    if (!isAccepted())
        return;
    // Read once, so the stored settings and the new game come from the same choices.
    const Config::CustomGameSettings choices = getChoices();
    // Stored before the game starts, and also when there is no front end to start one.
    Config::SettingsManager::getInstance().setCustomGameSettings(choices);
    // The release gives up the unique_ptr's ownership, so nothing in this dialog frees the factory
    // after the call.
    if (FrontEnd* application = FrontEnd::get())
        application->startNewGame(createGameFactory(choices).release());
}

} // namespace Vantor::Interface
