#include "engine/interface/KeyCharacterMap.h"

namespace Quor::Interface {

using K = Input::KeyEnumeration;

KeyCharacterMap::KeyCharacterMap() {
    anyMask_[&K::SPACE] = ' ';

    auto& plain = byMask_[ModifierMask()];
    auto& shifted = byMask_[ModifierMask(ModifierMask::SHIFT)];
    const K* letters[] = {&K::A, &K::B, &K::C, &K::D, &K::E, &K::F, &K::G, &K::H, &K::I,
                          &K::J, &K::K, &K::L, &K::M, &K::N, &K::O, &K::P, &K::Q, &K::R,
                          &K::S, &K::T, &K::U, &K::V, &K::W, &K::X, &K::Y, &K::Z};
    for (int i = 0; i < 26; ++i) {
        plain[letters[i]] = static_cast<char>('a' + i);
        shifted[letters[i]] = static_cast<char>('A' + i);
    }
    struct Row {
        const K* key;
        char plain;
        char shifted;
    };
    const Row rows[] = {
        {&K::N_0, '0', ')'},         {&K::N_1, '1', '!'},          {&K::N_2, '2', '@'},
        {&K::N_3, '3', '#'},         {&K::N_4, '4', '$'},          {&K::N_5, '5', '%'},
        {&K::N_6, '6', '^'},         {&K::N_7, '7', '&'},          {&K::N_8, '8', '*'},
        {&K::N_9, '9', '('},         {&K::COMMA, ',', '<'},        {&K::PERIOD, '.', '>'},
        {&K::SLASH, '/', '?'},       {&K::SEMICOLON, ';', ':'},    {&K::APOSTROPHE, '\'', '"'},
        {&K::LEFTBRACKET, '[', '{'}, {&K::RIGHTBRACKET, ']', '}'}, {&K::BACKSLASH, '\\', '|'},
        {&K::MINUS, '-', '_'},       {&K::EQUALS, '=', '+'},       {&K::GRAVE, '`', '~'},
    };
    for (const Row& row : rows) {
        plain[row.key] = row.plain;
        shifted[row.key] = row.shifted;
    }
}

bool KeyCharacterMap::lookUp(ModifierMask mask, const K& key, char& character) const {
    auto table = byMask_.find(mask);
    if (table != byMask_.end()) {
        auto found = table->second.find(&key);
        if (found != table->second.end()) {
            character = found->second;
            return true;
        }
    }
    auto any = anyMask_.find(&key);
    if (any == anyMask_.end())
        return false;
    character = any->second;
    return true;
}

bool KeyCharacterMap::translate(ModifierMask mask, const K& key, char& character) const {
    if (lookUp(mask, key, character))
        return true;
    for (int bit : {ModifierMask::CONTROL_BIT, ModifierMask::ALT_BIT, ModifierMask::SHIFT_BIT}) {
        if ((mask.getBits() & (1u << bit)) == 0)
            continue;
        mask.set(bit, false);
        if (lookUp(mask, key, character))
            return true;
    }
    return false;
}

} // namespace Quor::Interface
