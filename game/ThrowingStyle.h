// How a player throws: "Real Mouse", "Real Touchpad", "Arcade" or "Motion Controller".
// Files store a style by its name.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Vantor {

class ThrowingStyle : public Quor::Std::Enumeration<ThrowingStyle> {
    QUOR_LINKED_ENUMERATION(ThrowingStyle)

    static const ThrowingStyle REAL_MOUSE;
    static const ThrowingStyle REAL_TOUCHPAD;
    static const ThrowingStyle ARCADE;
    static const ThrowingStyle MOTION_CONTROLLER;

    // Throws "Unknown enumeration" for a name that no style has.
    static const ThrowingStyle& fromName(const std::string& name) { return get(name); }

private:
    explicit ThrowingStyle(const char* name) : Enumeration(name) {}
};

} // namespace Vantor
