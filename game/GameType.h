// The game types, one for each rule set: "Official", "Classic" and "Lightning". Each carries
// the order in which its hall of fame ranks the records of finished games.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Vantor {

namespace Config {
class HighScore;
}

class GameType : public Quor::Std::Enumeration<GameType> {
    QUOR_LINKED_ENUMERATION(GameType)

    static const GameType OFFICIAL;
    static const GameType CLASSIC;
    static const GameType LIGHTNING;

    // Throws "Unknown enumeration" for a name that no game type has.
    static const GameType& fromName(const std::string& name) { return get(name); }

    // True when a ranks before b in this type's hall of fame.
    bool isBetter(const Config::HighScore& a, const Config::HighScore& b) const {
        return better_(a, b);
    }

private:
    using Ordering = bool (*)(const Config::HighScore& a, const Config::HighScore& b);
    GameType(const char* name, Ordering better) : Enumeration(name), better_(better) {}

    Ordering better_;
};

} // namespace Vantor
