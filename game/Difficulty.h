// How hard a player's throwing style is to master: "Easy", "Medium" or "Hard". Files store a
// difficulty by its name.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Vantor {

class Difficulty : public Quor::Std::Enumeration<Difficulty> {
    QUOR_LINKED_ENUMERATION(Difficulty)

    static const Difficulty EASY;
    static const Difficulty MEDIUM;
    static const Difficulty HARD;

    // Throws "Unknown enumeration" for a name that no difficulty has.
    static const Difficulty& fromName(const std::string& name) { return get(name); }

private:
    explicit Difficulty(const char* name) : Enumeration(name) {}
};

} // namespace Vantor
