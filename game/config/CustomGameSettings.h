// The choices of the custom-game dialog, kept from one run to the next.
#pragma once
#include <cstdint>
#include <string>

namespace Vantor::Config {

// The scenery and game names that stand for a random choice: they name no level file and no
// game type.
inline constexpr const char* RANDOM_SCENERY = "[Random Scenery]";
inline constexpr const char* RANDOM_GAME = "[Random Game]";

class CustomGameSettings {
public:
    const std::string& getScenery() const { return scenery_; }
    void setScenery(const std::string& scenery) { scenery_ = scenery; }
    bool getCycleScenery() const { return cycleScenery_; }
    void setCycleScenery(bool cycle) { cycleScenery_ = cycle; }
    const std::string& getGame() const { return game_; }
    void setGame(const std::string& game) { game_ = game; }
    bool getCycleGame() const { return cycleGame_; }
    void setCycleGame(bool cycle) { cycleGame_ = cycle; }
    uint32_t getNumPlayers() const { return numPlayers_; }
    void setNumPlayers(uint32_t count) { numPlayers_ = count; }

private:
    std::string scenery_ = RANDOM_SCENERY;
    bool cycleScenery_ = true;
    std::string game_ = RANDOM_GAME;
    bool cycleGame_ = true;
    uint32_t numPlayers_ = 1;
};

} // namespace Vantor::Config
