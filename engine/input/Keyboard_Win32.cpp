/*
 * Translates between virtual-key codes and keys, and feeds key changes to the records of
 * KeyboardDevice. The constructor fills a table of 256 codes from the two tables below, one for
 * single keys and one for runs. Messages look up one code each, while update compares two whole
 * snapshots and passes on the differences.
 */
#include "engine/input/Keyboard_Win32.h"

#include "engine/platform/host/Input.h"

#include <cstring>

namespace Quor::Input {

namespace {

using K = KeyEnumeration;

struct Pair {
    const KeyEnumeration* key;
    uint8_t virtualKey;
};

// The keys whose codes don't follow a run of letters, digits or function keys.
const Pair SINGLES[] = {
    {&K::UNKNOWN, 0x00},      {&K::UP, 0x26},         {&K::DOWN, 0x28},
    {&K::LEFT, 0x25},         {&K::RIGHT, 0x27},      {&K::SHIFT, 0x10},
    {&K::ALT, 0x12},          {&K::CONTROL, 0x11},    {&K::ENTER, 0x0D},
    {&K::SPACE, 0x20},        {&K::ESCAPE, 0x1B},     {&K::BACKSPACE, 0x08},
    {&K::COMMA, 0xBC},        {&K::PERIOD, 0xBE},     {&K::SLASH, 0xBF},
    {&K::SEMICOLON, 0xBA},    {&K::APOSTROPHE, 0xDE}, {&K::LEFTBRACKET, 0xDB},
    {&K::RIGHTBRACKET, 0xDD}, {&K::BACKSLASH, 0xDC},  {&K::MINUS, 0xBD},
    {&K::EQUALS, 0xBB},       {&K::GRAVE, 0xC0},
};

// Runs of keys whose ordinals and codes advance together.
struct Run {
    // The run covers the ordinals from this key's up to that plus length - 1, so it relies on the
    // registration order in KeyEnumeration.
    const KeyEnumeration* first;
    uint8_t firstVirtualKey;
    int length;
};
const Run RUNS[] = {
    {&K::A, 0x41, 26},
    {&K::N_0, 0x30, 10},
    {&K::NP_0, 0x60, 10},
    {&K::F1, 0x70, 12},
};

} // namespace

// The reading taken here is what the first update compares with, so the poll passes on a key that
// is already down only once its state byte changes.
Keyboard_Win32::Keyboard_Win32(Quor::Graphics::SystemWindow*) {
    for (const Pair& p : SINGLES)
        keys_[p.virtualKey] = p.key;
    const auto& all = KeyEnumeration::values();
    for (const Run& run : RUNS)
        for (int i = 0; i < run.length; ++i)
            keys_[run.firstVirtualKey + i] = all[run.first->getOrdinal() + i];

    // The result doesn't matter: a state that can't be read starts as all keys up.
    Platform::Host::theInput().keyboardState(snapshots_[0]);
    std::memcpy(snapshots_[1], snapshots_[0], sizeof snapshots_[0]);
}

void Keyboard_Win32::update() {
    // Reads into the spare snapshot. On failure the indexes stay unswapped, so the next good
    // reading is still compared with the last good one.
    if (!Platform::Host::theInput().keyboardState(snapshots_[next_]))
        return;
    std::swap(current_, next_);
    const uint8_t* now = snapshots_[current_];
    const uint8_t* before = snapshots_[next_];
    if (std::memcmp(now, before, 256) == 0)
        return;
    for (int vk = 0; vk < 256; ++vk) {
        // Codes without a key are null in the table and must be skipped before the dereference
        // below.
        if (now[vk] == before[vk] || !keys_[vk])
            continue;
        // Bit 0x80 means down. Bytes may differ in other bits alone, and then the key is passed on
        // with the same down state as before.
        setKeyStateFromPoll(*keys_[vk], (now[vk] & 0x80) != 0);
    }
}

void Keyboard_Win32::onKeyMessage(uint32_t virtualKey, bool down) {
    if (const KeyEnumeration* key = getKey(virtualKey))
        setKeyState(*key, down);
}

const KeyEnumeration* Keyboard_Win32::getKey(uint32_t virtualKey) const {
    // The range check guards the 256-entry table. Code 0 gives UNKNOWN, not null.
    return virtualKey < 256 ? keys_[virtualKey] : nullptr;
}

uint8_t Keyboard_Win32::getVirtualKey(const KeyEnumeration& key) {
    for (const Pair& p : SINGLES)
        if (p.key == &key)
            return p.virtualKey;
    // Works the runs backwards: F5 lies 4 after F1, so its code is 0x70 + 4 = 0x74.
    for (const Run& run : RUNS) {
        const uint32_t first = run.first->getOrdinal();
        if (key.getOrdinal() >= first && key.getOrdinal() < first + uint32_t(run.length))
            return static_cast<uint8_t>(run.firstVirtualKey + (key.getOrdinal() - first));
    }
    // A key in neither table shares the result 0 with UNKNOWN.
    return 0;
}

} // namespace Quor::Input
