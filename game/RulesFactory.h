// Makes the rules of one game type for a game and a level file, and names that game type
// with the text that describes its rules to the players.
#pragma once
#include "engine/filesystem/Path.h"

#include <string>

namespace Vantor {

class GameType;

namespace Entities {
class Game;
class Rules;
} // namespace Entities

class RulesFactory {
public:
    RulesFactory(const GameType& gameType, const std::string& description)
        : gameType_(&gameType), description_(description) {}
    RulesFactory(const RulesFactory&) = delete;
    RulesFactory& operator=(const RulesFactory&) = delete;
    virtual ~RulesFactory() = default;

    // New rules, which the caller owns.
    virtual Entities::Rules* create(Entities::Game* game,
                                    const Quor::Filesystem::Path& levelFile) = 0;
    Entities::Rules* createRules(Entities::Game* game, const Quor::Filesystem::Path& levelFile) {
        return create(game, levelFile);
    }

    const GameType& getGameType() const { return *gameType_; }
    const std::string& getDescription() const { return description_; }

private:
    const GameType* gameType_;
    std::string description_;
};

} // namespace Vantor
