// The profile of one person who plays: a name, two options, a throwing style with its
// difficulty, two play counters, and the throwing-style object that turns that person's
// mouse or controller into throws. Players are entities: everything else names them by
// handle, and the settings keep the known ones in "Settings.xml".
#pragma once
#include "engine/entities/Actor.h"
#include "game/config/PersistentID.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {
class Difficulty;
class Throw;
class ThrowingStyle;
} // namespace Vantor

namespace Vantor::Entities {

class Player : public Quor::Entities::Actor {
public:
    // "<unnamed>", "Real Mouse" with its mouse-tuned style object, "Easy", no id.
    Player();
    ~Player() override;

    PersistentID getPersistentID() const { return persistentID_; }
    // Gives a player without an id its id; throws "Can't change a persistent ID" when it
    // has one and "New persistentID is not valid" for the invalid id.
    static void setPersistentID(Player& player, PersistentID id);

    bool getAskForSettings() const { return askForSettings_; }
    void setAskForSettings(bool ask) { askForSettings_ = ask; }
    bool getShowHints() const { return showHints_; }
    void setShowHints(bool show) { showHints_ = show; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    const ThrowingStyle& getThrowingStyle() const { return *throwingStyle_; }
    // A new style gets a new style object, which keeps the skill it is made with until
    // setDifficulty; the same style again changes nothing. "Motion Controller" without a
    // controller throws with the mouse, the stored style staying.
    void setThrowingStyle(const ThrowingStyle& style);
    const Difficulty& getDifficulty() const { return *difficulty_; }
    // Always applied to the style object, also when it is the stored difficulty.
    void setDifficulty(const Difficulty& difficulty);

    uint32_t getRoundsPlayed() const { return roundsPlayed_; }
    void setRoundsPlayed(uint32_t rounds) { roundsPlayed_ = rounds; }
    uint32_t getGamesPlayed() const { return gamesPlayed_; }
    void setGamesPlayed(uint32_t games) { gamesPlayed_ = games; }

    // The owned style object; never null.
    Throw* getThrow() const { return throw_.get(); }
    // Counts the style objects made: a change tells a throw in progress that the object it
    // tuned is gone, even when a new one takes the old one's address.
    uint32_t getThrowChanges() const { return throwChanges_; }

    // "Player %d" with a number never tried before in this run whose name no known player
    // bears.
    static std::string makeDefaultName();

private:
    PersistentID persistentID_;
    bool askForSettings_ = true;
    bool showHints_ = true;
    std::string name_ = "<unnamed>";
    const ThrowingStyle* throwingStyle_;
    const Difficulty* difficulty_;
    uint32_t roundsPlayed_ = 0;
    uint32_t gamesPlayed_ = 0;
    std::unique_ptr<Throw> throw_;
    uint32_t throwChanges_ = 0;
};

} // namespace Vantor::Entities
