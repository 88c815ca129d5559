// Player profiles: their defaults, the style object a style change makes, the difficulty it
// passes on, the persistent id given once, and fresh default names.
#include "game/config/Player.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/SettingsManager.h"
#include "game/throws/ThrowArcade.h"
#include "game/throws/ThrowMotionController.h"
#include "game/throws/ThrowReal.h"
#include "tests/support/GameSettingsFixture.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

using QuorTest::writeFile;
using Vantor::Difficulty;
using Vantor::ThrowArcade;
using Vantor::ThrowingStyle;
using Vantor::ThrowMotionController;
using Vantor::ThrowReal;
using Vantor::Entities::PersistentID;
using Vantor::Entities::Player;

namespace {

// Checks a player through the style object it throws with, which a style change replaces and a
// difficulty change adjusts. The fixture names the kind of that object by its dynamic type, and
// tells the two real styles apart by their reference speed, since mouse and touchpad share one
// class. The object's skill serves both to show that a difficulty arrived and to show whether the
// object is still the one from before. The chosen style and difficulty are stored apart from the
// object, so the two can differ.
class PlayerTest : public QuorTest::GameSettingsFixture {
protected:
    // Whether there is a controller is settled when the fixture is built. The default is none, and
    // the controller style then falls back to a mouse object.
    explicit PlayerTest(bool withMotionController = false)
        : GameSettingsFixture(withMotionController) {}

    // The tuning a real style has for each input.
    static float referenceSpeed(bool touchpad) {
        // The expected speed is taken from a fresh object configured by the same calls, so a
        // change of the tuning values needs no change here.
        ThrowReal reference;
        if (touchpad)
            reference.configureForTouchpad();
        else
            reference.configureForMouse();
        return reference.getReferenceSpeed();
    }
    // "mouse", "touchpad", "arcade", "controller" or "other": what the player throws with.
    static std::string kindOf(const Player& player) {
        Vantor::Throw* object = player.getThrow();
        if (auto* real = dynamic_cast<ThrowReal*>(object)) {
            // An exact comparison of floats works here because both sides come from the same
            // configuring call. A real style that matches neither speed falls through to "other".
            if (real->getReferenceSpeed() == referenceSpeed(false))
                return "mouse";
            if (real->getReferenceSpeed() == referenceSpeed(true))
                return "touchpad";
        }
        if (dynamic_cast<ThrowArcade*>(object))
            return "arcade";
        if (dynamic_cast<ThrowMotionController*>(object))
            return "controller";
        return "other";
    }
    // The skill of a real or arcade style object; -1 for the others.
    static float skillOf(const Player& player) {
        if (auto* real = dynamic_cast<ThrowReal*>(player.getThrow()))
            return real->getSkill();
        if (auto* arcade = dynamic_cast<ThrowArcade*>(player.getThrow()))
            return arcade->getSkill();
        return -1.0f;
    }
};

class PlayerWithControllerTest : public PlayerTest {
protected:
    PlayerWithControllerTest() : PlayerTest(true) {}
};

TEST_F(PlayerWithControllerTest, TheControllerStyleThrowsWithTheController) {
    Player player;
    player.setThrowingStyle(ThrowingStyle::MOTION_CONTROLLER);
    EXPECT_EQ(kindOf(player), "controller");
    player.setDifficulty(Difficulty::HARD); // this style has no skill to set
    player.setThrowingStyle(ThrowingStyle::REAL_TOUCHPAD);
    EXPECT_EQ(kindOf(player), "touchpad");
}

TEST_F(PlayerTest, ANewPlayerThrowsWithTheMouseUntilToldOtherwise) {
    // kindOf() tries the mouse speed first, so with equal tunings it would call a touchpad style
    // "mouse" and the checks of the kind would prove nothing.
    ASSERT_NE(referenceSpeed(false), referenceSpeed(true)) << "the two tunings must differ";
    Player player;
    EXPECT_EQ(player.getName(), "<unnamed>");
    // A new player has no persistent id; it has to be given one through Player::setPersistentID().
    EXPECT_FALSE(player.getPersistentID().isValid());
    EXPECT_TRUE(player.getAskForSettings());
    EXPECT_TRUE(player.getShowHints());
    // Styles and difficulties are shared constants, so they are compared by address.
    EXPECT_EQ(&player.getThrowingStyle(), &ThrowingStyle::REAL_MOUSE);
    EXPECT_EQ(&player.getDifficulty(), &Difficulty::EASY);
    EXPECT_EQ(player.getRoundsPlayed(), 0u);
    EXPECT_EQ(player.getGamesPlayed(), 0u);
    EXPECT_EQ(kindOf(player), "mouse");
    // "Easy" is stored, not applied: the style keeps the skill it was made with.
    EXPECT_EQ(skillOf(player), ThrowReal().getSkill());
    EXPECT_NE(player.getId(), Quor::Entities::INVALID_ENTITY_ID) << "a registered entity";
}

TEST_F(PlayerTest, EachNewStyleMakesItsOwnStyleObject) {
    struct Step {
        const ThrowingStyle& style;
        const char* kind;
        bool sameObject;
    };
    // The order of the steps matters, as each one starts from the style the step before left. From
    // the touchpad, the controller style makes a new mouse object, and asking for it again keeps
    // that object. The last step makes another mouse object although the kind stays the same,
    // because the stored style was the controller's.
    const Step steps[] = {
        {ThrowingStyle::REAL_MOUSE, "mouse", true},
        {ThrowingStyle::ARCADE, "arcade", false},
        {ThrowingStyle::ARCADE, "arcade", true},
        {ThrowingStyle::REAL_TOUCHPAD, "touchpad", false},
        {ThrowingStyle::MOTION_CONTROLLER, "mouse", false}, // no controller here
        {ThrowingStyle::MOTION_CONTROLLER, "mouse", true},
        {ThrowingStyle::REAL_MOUSE, "mouse", false},
    };
    Player player;
    for (const Step& step : steps) {
        // A skill no style is made with marks the object in place before the change.
        player.getThrow()->setSkill(0.123f);
        player.setThrowingStyle(step.style);
        const std::string what = std::string("to ") + step.style.getName();
        // The style that was asked for is stored even where its object had to fall back to the
        // mouse.
        EXPECT_EQ(&player.getThrowingStyle(), &step.style) << what;
        EXPECT_EQ(kindOf(player), step.kind) << what;
        // The mark survives only if the object was kept. Comparing pointers would be less sure,
        // since a new object may be placed at the address of the deleted one.
        EXPECT_EQ(skillOf(player) == 0.123f, step.sameObject) << what;
        ASSERT_NE(player.getThrow(), nullptr);
    }
}

TEST_F(PlayerTest, TheDifficultyReachesTheStyleObjectEveryTime) {
    Player player;
    const float made = skillOf(player);
    player.setDifficulty(Difficulty::EASY); // the stored one, still applied
    EXPECT_EQ(skillOf(player), 0.4f);
    // This shows that 0.4 came from setDifficulty() and is not simply the skill a new object has.
    EXPECT_NE(made, 0.4f);
    player.setDifficulty(Difficulty::HARD);
    EXPECT_EQ(skillOf(player), 1.0f);
    EXPECT_EQ(&player.getDifficulty(), &Difficulty::HARD);

    player.setThrowingStyle(ThrowingStyle::ARCADE);
    // HARD stays stored but is not carried over to the new object; the skill follows the
    // difficulty again with the next setDifficulty().
    EXPECT_EQ(skillOf(player), ThrowArcade().getSkill()) << "a new object keeps its own skill";
    EXPECT_EQ(&player.getDifficulty(), &Difficulty::HARD);
    player.setDifficulty(Difficulty::MEDIUM);
    EXPECT_EQ(skillOf(player), 0.625f);
}

TEST_F(PlayerTest, APersistentIDIsGivenOnceAndNeverTheInvalidOne) {
    struct Case {
        uint32_t first; // given before, or INVALID for none
        uint32_t next;
        const char* thrown;
        uint32_t after;
    };
    const uint32_t none = PersistentID::INVALID;
    // Zero is a valid id, and 4294967294 is the largest one, just below INVALID. The last row
    // gives an invalid id to a player that has one already and expects the complaint about the
    // change, so that check comes first.
    const Case cases[] = {
        {none, 0, "<nothing thrown>", 0},
        {none, 4294967294u, "<nothing thrown>", 4294967294u},
        {none, none, "New persistentID is not valid", none},
        {7, 8, "Can't change a persistent ID", 7},
        {7, none, "Can't change a persistent ID", 7},
    };
    for (const Case& c : cases) {
        Player player;
        if (c.first != none)
            Player::setPersistentID(player, PersistentID(c.first));
        EXPECT_EQ(
            QuorTest::thrownText([&] { Player::setPersistentID(player, PersistentID(c.next)); }),
            c.thrown)
            << c.first << " then " << c.next;
        // A refused call must leave the id as it was: 7 stays 7, and a player without an id stays
        // without one.
        EXPECT_EQ(player.getPersistentID().getValue(), c.after) << c.first << " then " << c.next;
    }
}

TEST_F(PlayerTest, DefaultNamesSkipTakenNamesAndNeverRepeat) {
    // The file has to be there before the first default name is made, because the settings are
    // loaded then. The two names stand in reverse order, so the result cannot depend on the order
    // of the players.
    writeFile("Settings.xml", "<Vantor><Player id=\"1\" name=\"Player 2\" throwingStyle=\"Arcade\" "
                              "difficulty=\"Easy\"/><Player id=\"2\" name=\"Player 1\" "
                              "throwingStyle=\"Arcade\" difficulty=\"Easy\"/></Vantor>");
    EXPECT_EQ(Player::makeDefaultName(), "Player 3");
    EXPECT_EQ(Player::makeDefaultName(), "Player 4") << "3 was tried, though never saved";
    // The shared settings manager saves when it is shut down, so it is ended here inside the test.
    Vantor::Config::SettingsManager::shutdown();
}

TEST_F(PlayerTest, StylesAndDifficultiesByName) {
    const std::vector<const ThrowingStyle*>& styles = ThrowingStyle::values();
    ASSERT_EQ(styles.size(), 4u);
    const char* styleNames[] = {"Real Mouse", "Real Touchpad", "Arcade", "Motion Controller"};
    // An ordinal is the place in values(), and fromName() gives back the very object listed there.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(styles[i]->getName(), styleNames[i]);
        EXPECT_EQ(styles[i]->getOrdinal(), i);
        EXPECT_EQ(&ThrowingStyle::fromName(styleNames[i]), styles[i]);
    }
    const std::vector<const Difficulty*>& difficulties = Difficulty::values();
    ASSERT_EQ(difficulties.size(), 3u);
    EXPECT_EQ(difficulties[0], &Difficulty::EASY);
    EXPECT_EQ(difficulties[2]->getName(), "Hard");
    EXPECT_EQ(ThrowingStyle::find("real mouse"), nullptr);
    EXPECT_EQ(QuorTest::thrownText([] { ThrowingStyle::fromName("real mouse"); }),
              "Unknown enumeration");
    EXPECT_EQ(QuorTest::thrownText([] { Difficulty::fromName("Expert"); }), "Unknown enumeration");
}

} // namespace
