// The game types, one for each rule set: "Official", "Classic" and "Lightning". Each carries
// the order in which its hall of fame ranks the records of finished games.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Vantor {

class GameType : public Quor::Std::Enumeration<GameType> {
    QUOR_LINKED_ENUMERATION(GameType)

    static const GameType OFFICIAL;
    static const GameType CLASSIC;
    static const GameType LIGHTNING;

    // Throws "Unknown enumeration" for a name that no game type has.
    static const GameType& fromName(const std::string& name) { return get(name); }

    // True when a ranks before b in this type's hall of fame. The records (Config::HighScore)
    // know both orders; the type only picks one, so it needs nothing of the settings.
    template <class Record>
    bool isBetter(const Record& a, const Record& b) const {
        return ranking_ == Ranking::BY_THROWS ? a.betterByThrows(b) : a.betterByScore(b);
    }

private:
    enum class Ranking { BY_THROWS, BY_SCORE };
    GameType(const char* name, Ranking ranking) : Enumeration(name), ranking_(ranking) {}

    Ranking ranking_;
};

} // namespace Vantor
