/*
 * Builds the key values as static objects that register themselves while the program starts.
 * Lookups by name and the full list go to the base class; a second list here holds just the
 * modifier keys. KeyboardDevice sizes its records from the number of values when it is
 * constructed, so a keyboard has to be made after these objects. A new key gets a record that way,
 * but no virtual-key code until the tables of Keyboard_Win32 cover it.
 */
#include "engine/input/KeyEnumeration.h"

namespace Quor::Input {

namespace {
// A function-local static, so the list exists as soon as a key's constructor pushes into it,
// whatever order the other statics are built in.
std::vector<const KeyEnumeration*>& modifierKeys() {
    // Made by the first modifier key that registers, so it outlives every key.
    static std::vector<const KeyEnumeration*> keys;
    return keys;
}
} // namespace

KeyEnumeration::KeyEnumeration(const char* name, int modifier)
    : Enumeration(name), modifier_(modifier) {
    // Number 0 keeps a key out of the list, so modifierMask never sets bit 0. The list holds the
    // address of the static object itself, which isDown then receives.
    if (modifier != 0)
        modifierKeys().push_back(this);
}

// Registration order gives the ordinals that the devices index their key records by.
const KeyEnumeration KeyEnumeration::UNKNOWN("UNKNOWN", 0);
// From here to GRAVE, Keyboard_Win32 maps each key by its address, so their order among themselves
// doesn't affect their virtual-key codes.
const KeyEnumeration KeyEnumeration::UP("UP", 0);
const KeyEnumeration KeyEnumeration::DOWN("DOWN", 0);
const KeyEnumeration KeyEnumeration::LEFT("LEFT", 0);
const KeyEnumeration KeyEnumeration::RIGHT("RIGHT", 0);
// The numbers are shift counts for the mask, not positions in the modifier list: SHIFT comes first
// in the list but sets 1 << 3 = 8.
const KeyEnumeration KeyEnumeration::SHIFT("SHIFT", 3);
const KeyEnumeration KeyEnumeration::ALT("ALT", 2);
const KeyEnumeration KeyEnumeration::CONTROL("CONTROL", 1);
const KeyEnumeration KeyEnumeration::ENTER("ENTER", 0);
const KeyEnumeration KeyEnumeration::SPACE("SPACE", 0);
const KeyEnumeration KeyEnumeration::ESCAPE("ESCAPE", 0);
const KeyEnumeration KeyEnumeration::BACKSPACE("BACKSPACE", 0);
const KeyEnumeration KeyEnumeration::COMMA("COMMA", 0);
const KeyEnumeration KeyEnumeration::PERIOD("PERIOD", 0);
const KeyEnumeration KeyEnumeration::SLASH("SLASH", 0);
const KeyEnumeration KeyEnumeration::SEMICOLON("SEMICOLON", 0);
const KeyEnumeration KeyEnumeration::APOSTROPHE("APOSTROPHE", 0);
const KeyEnumeration KeyEnumeration::LEFTBRACKET("LEFTBRACKET", 0);
const KeyEnumeration KeyEnumeration::RIGHTBRACKET("RIGHTBRACKET", 0);
const KeyEnumeration KeyEnumeration::BACKSLASH("BACKSLASH", 0);
const KeyEnumeration KeyEnumeration::MINUS("MINUS", 0);
const KeyEnumeration KeyEnumeration::EQUALS("EQUALS", 0);
const KeyEnumeration KeyEnumeration::GRAVE("GRAVE", 0);
// A to Z must stay together and in this order. Keyboard_Win32 adds a letter's distance from A to
// code 0x41, so C, two after A, gets 0x43; a key put in between would shift the codes of the
// letters after it.
const KeyEnumeration KeyEnumeration::A("A", 0);
const KeyEnumeration KeyEnumeration::B("B", 0);
const KeyEnumeration KeyEnumeration::C("C", 0);
const KeyEnumeration KeyEnumeration::D("D", 0);
const KeyEnumeration KeyEnumeration::E("E", 0);
const KeyEnumeration KeyEnumeration::F("F", 0);
const KeyEnumeration KeyEnumeration::G("G", 0);
const KeyEnumeration KeyEnumeration::H("H", 0);
const KeyEnumeration KeyEnumeration::I("I", 0);
const KeyEnumeration KeyEnumeration::J("J", 0);
const KeyEnumeration KeyEnumeration::K("K", 0);
const KeyEnumeration KeyEnumeration::L("L", 0);
const KeyEnumeration KeyEnumeration::M("M", 0);
const KeyEnumeration KeyEnumeration::N("N", 0);
const KeyEnumeration KeyEnumeration::O("O", 0);
const KeyEnumeration KeyEnumeration::P("P", 0);
const KeyEnumeration KeyEnumeration::Q("Q", 0);
const KeyEnumeration KeyEnumeration::R("R", 0);
const KeyEnumeration KeyEnumeration::S("S", 0);
const KeyEnumeration KeyEnumeration::T("T", 0);
const KeyEnumeration KeyEnumeration::U("U", 0);
const KeyEnumeration KeyEnumeration::V("V", 0);
const KeyEnumeration KeyEnumeration::W("W", 0);
const KeyEnumeration KeyEnumeration::X("X", 0);
const KeyEnumeration KeyEnumeration::Y("Y", 0);
const KeyEnumeration KeyEnumeration::Z("Z", 0);
// Another unbroken run: N_0 to N_9 take the codes 0x30 to 0x39 by their distance from N_0.
const KeyEnumeration KeyEnumeration::N_0("N_0", 0);
const KeyEnumeration KeyEnumeration::N_1("N_1", 0);
const KeyEnumeration KeyEnumeration::N_2("N_2", 0);
const KeyEnumeration KeyEnumeration::N_3("N_3", 0);
const KeyEnumeration KeyEnumeration::N_4("N_4", 0);
const KeyEnumeration KeyEnumeration::N_5("N_5", 0);
const KeyEnumeration KeyEnumeration::N_6("N_6", 0);
const KeyEnumeration KeyEnumeration::N_7("N_7", 0);
const KeyEnumeration KeyEnumeration::N_8("N_8", 0);
const KeyEnumeration KeyEnumeration::N_9("N_9", 0);
// Also a run, with codes 0x60 to 0x69, apart from the N_ digits so that the two sets have separate
// records.
const KeyEnumeration KeyEnumeration::NP_0("NP_0", 0);
const KeyEnumeration KeyEnumeration::NP_1("NP_1", 0);
const KeyEnumeration KeyEnumeration::NP_2("NP_2", 0);
const KeyEnumeration KeyEnumeration::NP_3("NP_3", 0);
const KeyEnumeration KeyEnumeration::NP_4("NP_4", 0);
const KeyEnumeration KeyEnumeration::NP_5("NP_5", 0);
const KeyEnumeration KeyEnumeration::NP_6("NP_6", 0);
const KeyEnumeration KeyEnumeration::NP_7("NP_7", 0);
const KeyEnumeration KeyEnumeration::NP_8("NP_8", 0);
const KeyEnumeration KeyEnumeration::NP_9("NP_9", 0);
// The last run: F1 to F12 take 0x70 to 0x7B. A key added after F12 leaves the existing ordinals as
// they are.
const KeyEnumeration KeyEnumeration::F1("F1", 0);
const KeyEnumeration KeyEnumeration::F2("F2", 0);
const KeyEnumeration KeyEnumeration::F3("F3", 0);
const KeyEnumeration KeyEnumeration::F4("F4", 0);
const KeyEnumeration KeyEnumeration::F5("F5", 0);
const KeyEnumeration KeyEnumeration::F6("F6", 0);
const KeyEnumeration KeyEnumeration::F7("F7", 0);
const KeyEnumeration KeyEnumeration::F8("F8", 0);
const KeyEnumeration KeyEnumeration::F9("F9", 0);
const KeyEnumeration KeyEnumeration::F10("F10", 0);
const KeyEnumeration KeyEnumeration::F11("F11", 0);
const KeyEnumeration KeyEnumeration::F12("F12", 0);

const std::vector<const KeyEnumeration*>& KeyEnumeration::values() {
    // The base class must be named here: a plain values() would find this same function and
    // recurse without end. The same holds for find and get below.
    return Enumeration<KeyEnumeration>::values();
}
const KeyEnumeration* KeyEnumeration::find(const std::string& name) {
    return Enumeration<KeyEnumeration>::find(name);
}
const KeyEnumeration& KeyEnumeration::get(const std::string& name) {
    return Enumeration<KeyEnumeration>::get(name);
}

// Hands out the live list, so a call made while statics are still being built may see only some of
// the modifiers.
const std::vector<const KeyEnumeration*>& KeyEnumeration::getModifierKeys() {
    return modifierKeys();
}

} // namespace Quor::Input
