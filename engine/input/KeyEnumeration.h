// The keys that the engine knows: every component that names a key uses these values. A
// key's modifier number is 0 for an ordinary key, 1 for CONTROL, 2 for ALT and 3 for SHIFT;
// bit (1 << modifier number) of a modifier mask is set while that modifier is held.
#pragma once
#include "engine/std/Enumeration.h"

#include <string>
#include <vector>

namespace Quor::Input {

class KeyEnumeration : public Std::Enumeration<KeyEnumeration> {
public:
    // Defined beside the values, so that a lookup links them in.
    static const std::vector<const KeyEnumeration*>& values();
    static const KeyEnumeration* find(const std::string& name);
    static const KeyEnumeration& get(const std::string& name);

    // SHIFT, ALT, CONTROL: the modifier keys in the order they registered.
    static const std::vector<const KeyEnumeration*>& getModifierKeys();

    int getModifier() const { return modifier_; }

    static const KeyEnumeration UNKNOWN;
    static const KeyEnumeration UP, DOWN, LEFT, RIGHT;
    static const KeyEnumeration SHIFT, ALT, CONTROL;
    static const KeyEnumeration ENTER, SPACE, ESCAPE, BACKSPACE;
    static const KeyEnumeration COMMA, PERIOD, SLASH, SEMICOLON, APOSTROPHE;
    static const KeyEnumeration LEFTBRACKET, RIGHTBRACKET, BACKSLASH, MINUS, EQUALS, GRAVE;
    static const KeyEnumeration A, B, C, D, E, F, G, H, I, J, K, L, M;
    static const KeyEnumeration N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const KeyEnumeration N_0, N_1, N_2, N_3, N_4, N_5, N_6, N_7, N_8, N_9;
    static const KeyEnumeration NP_0, NP_1, NP_2, NP_3, NP_4, NP_5, NP_6, NP_7, NP_8, NP_9;
    static const KeyEnumeration F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;

private:
    KeyEnumeration(const char* name, int modifier);

    int modifier_;
};

} // namespace Quor::Input
