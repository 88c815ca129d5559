/*
 * Builds a form from a player's current values and writes it back only when the dialog ends
 * accepted. Both constructors settle isNew_, player_ and slot_ and then call createControls, which
 * makes the player if there is none and fills the controls. From then on the edits live in the
 * controls alone, until notifyDeleted has applyToPlayer find each control by its id and copy its
 * value. Cancelling therefore needs no undo for an existing player, while a new one has to be
 * destroyed.
 */
#include "game/interface/PlayerDialog.h"

#include "engine/interface/Checkbox.h"
#include "engine/interface/DropDown.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/StaticText.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "game/throws/ThrowMotionController.h"

namespace Vantor::Interface {

using Quor::rect;
using Quor::TBoundingBox;
using Quor::Vector2i;
using Quor::Interface::Checkbox;
using Quor::Interface::DropDown;
using Quor::Interface::EditControl;
using Quor::Interface::StaticText;

namespace {

// The label of a row and the control beside it, 30 pixels a row.
constexpr int FIRST_ROW_TOP = 10;
constexpr int ROW_PITCH = 30;
constexpr int LABEL_LEFT = 10;
constexpr int CONTROL_LEFT = 130;
constexpr int ROW_WIDTH = 110;
constexpr int ROW_HEIGHT = 20;
// A check box stands 3 below its row's top, its label from its right edge to the right edge
// of the controls above, where "Ask for settings before each game" fits whole.
constexpr int CHECK_DROP = 3;
constexpr int CHECK_LABEL_RIGHT = 240;
// The button row: Cancel, then OK 10 to its right.
constexpr int BUTTONS_TOP = 175;
constexpr int CANCEL_LEFT = 40;
constexpr int OK_LEFT = 130;

} // namespace

PlayerDialog::PlayerDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop), isNew_(true), slot_(-1) {
    createControls(true);
}

// isNew_ is worked out from the parameter, not from player_, because members are initialised in
// declaration order and isNew_ comes before player_.
PlayerDialog::PlayerDialog(Quor::Interface::Desktop* desktop, PlayerHandle player, int slot)
    : Component(desktop), OkDialog(desktop), isNew_(player.get() == nullptr), player_(player),
      slot_(slot) {
    createControls(slot == -1);
}

void PlayerDialog::createControls(bool cancellable) {
    if (isNew_)
        player_ = PlayerHandle(new Entities::Player);
    if (slot_ != -1) {
        // Red for slot 0, blue for slot 1.
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        // Counting down from a multiple of 3 keeps the index non-negative: slot 0 gives 300000 % 3
        // = 0, the red component, and slot 1 gives 299999 % 3 = 2, the blue one.
        rgb[(300000 - slot_) % 3] = 1.0f;
        setBackgroundColour(rgb[0], rgb[1], rgb[2]);
    }
    addOkButton(Vector2i(OK_LEFT, BUTTONS_TOP));
    addCancelButton(Vector2i(CANCEL_LEFT, BUTTONS_TOP));
    setCancellable(cancellable);

    const Entities::Player* player = player_.get();
    auto label = [&](const char* text, const TBoundingBox<2, int>& bounds) {
        auto* label = new StaticText(getDesktop(), text);
        label->setBounds(bounds);
        addControl(label);
    };
    // Row 2 in the control column has its top at 10 + 30 * 2 = 70, so its box runs from (130, 70)
    // to (240, 90).
    auto rowBox = [](int left, int row) {
        const int top = FIRST_ROW_TOP + ROW_PITCH * row;
        return rect(left, top, left + ROW_WIDTH, top + ROW_HEIGHT);
    };
    auto list = [&](int id, int row, const std::vector<const std::string*>& names,
                    const std::string& current) {
        auto* drop = new DropDown(getDesktop());
        drop->setId(id);
        drop->setBounds(rowBox(CONTROL_LEFT, row));
        addControl(drop);
        for (const std::string* name : names)
            drop->addItem(*name);
        // A negative index means that the current name isn't among the items. Nothing is selected
        // then, rather than some other entry that OK would store in its place.
        const int index = drop->findItem(current);
        if (index >= 0)
            drop->select(index);
    };
    auto check = [&](int id, int row, const char* text, bool checked) {
        const int top = FIRST_ROW_TOP + ROW_PITCH * row;
        auto* box = new Checkbox(getDesktop(), Vector2i(LABEL_LEFT, top + CHECK_DROP));
        box->setId(id);
        box->setChecked(checked);
        addControl(box);
        // The label starts at the box's own right edge, so the box has to be constructed first. In
        // row 4 the label spans 130 to 150 vertically, which leaves it clear of the buttons at
        // 175.
        label(text, TBoundingBox<2, int>(Vector2i(box->getBounds().max[0], top),
                                         Vector2i(CHECK_LABEL_RIGHT, top + ROW_HEIGHT)));
    };

    label("Name:", rowBox(LABEL_LEFT, 0));
    auto* name = new EditControl(getDesktop());
    name->setId(NAME_ID);
    name->setBounds(rowBox(CONTROL_LEFT, 0));
    name->setText(player ? player->getName() : std::string());
    addControl(name);

    label("Throwing Style:", rowBox(LABEL_LEFT, 1));
    std::vector<const std::string*> styles;
    // Asked once while the list is built, so a controller that appears later is offered only by a
    // dialog opened after that.
    const bool controller = ThrowMotionController::isAvailable();
    for (const ThrowingStyle* style : ThrowingStyle::values())
        if (style != &ThrowingStyle::MOTION_CONTROLLER || controller)
            styles.push_back(&style->getName());
    list(STYLE_ID, 1, styles, player ? player->getThrowingStyle().getName() : std::string());

    label("Difficulty:", rowBox(LABEL_LEFT, 2));
    std::vector<const std::string*> difficulties;
    for (const Difficulty* difficulty : Difficulty::values())
        difficulties.push_back(&difficulty->getName());
    list(DIFFICULTY_ID, 2, difficulties,
         player ? player->getDifficulty().getName() : std::string());

    check(HINTS_ID, 3, "Show hints during the game", player && player->getShowHints());
    check(ASK_ID, 4, "Ask for settings before each game", player && player->getAskForSettings());

    setBounds(rect(0, 0, WIDTH, HEIGHT));
}

void PlayerDialog::applyToPlayer() {
    Entities::Player* player = player_.get();
    if (!player)
        return;
    // A control that isn't found, or is of another type, leaves its value in the player as it was.
    // The same holds for the four lookups below.
    if (auto* name = dynamic_cast<EditControl*>(findControl(NAME_ID)))
        player->setName(name->getCurrentText());
    // A list without the stored style (a motion controller that has gone) keeps it.
    if (auto* style = dynamic_cast<DropDown*>(findControl(STYLE_ID)))
        if (const auto* item = style->getSelectedItem())
            player->setThrowingStyle(ThrowingStyle::fromName(item->text));
    // The item's text is the key back to the difficulty, so the list has to hold the exact names
    // that getName gives.
    if (auto* difficulty = dynamic_cast<DropDown*>(findControl(DIFFICULTY_ID)))
        if (const auto* item = difficulty->getSelectedItem())
            player->setDifficulty(Difficulty::fromName(item->text));
    if (auto* hints = dynamic_cast<Checkbox*>(findControl(HINTS_ID)))
        player->setShowHints(hints->isChecked());
    if (auto* ask = dynamic_cast<Checkbox*>(findControl(ASK_ID)))
        player->setAskForSettings(ask->isChecked());
}

// The order matters: the controls are read first, a new player joins the settings with its values
// already in place, and the base ending comes last.
void PlayerDialog::notifyDeleted() {
    if (isAccepted()) {
        applyToPlayer();
        // The handle is looked up again because the entity may have gone while the dialog was
        // open. In that case applyToPlayer did nothing and there is no player to add.
        if (isNew_ && player_.get())
            Config::SettingsManager::getInstance().addPlayer(player_);
    } else if (isNew_) {
        player_.destroy();
    }
    OkDialog::notifyDeleted();
}

} // namespace Vantor::Interface
