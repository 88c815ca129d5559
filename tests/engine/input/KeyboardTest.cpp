/*
 * Checks the key table and two keyboards that track keys in different ways. Keyboard_Win32 takes
 * key messages as they come, polls the host's key state in update and ends its frame in
 * postRender, which also lets in a waiting message. DeltaKeyboard has no poll: it collects press
 * and release events and folds them into its held keys in render. The fixture in the middle steps
 * the first one in the engine's order, so a test reads as a list of messages, polls and frame
 * ends.
 */
#include "engine/input/DeltaKeyboard.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard_Win32.h"
#include "engine/platform/host/KeyMap.h"
#include "tests/support/FakeHost.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

#include <stdexcept>

using Quor::Input::DeltaKeyboard;
using Quor::Input::Keyboard_Win32;
using Quor::Input::KeyEnumeration;
using K = Quor::Input::KeyEnumeration;

namespace {

// The ordinal is also the key's place in KeyEnumeration::values().
struct KeyRow {
    uint32_t ordinal;
    const char* name;
    uint8_t virtualKey;
    int32_t sdlKey; // 0: the host never delivers it
};

// Every key the engine knows: its ordinal and name, the virtual-key code of the system
// keyboard and the host's key that gives it.
const KeyRow KEYS[] = {
    {0, "UNKNOWN", 0x00, 0},
    {1, "UP", 0x26, SDLK_UP},
    {2, "DOWN", 0x28, SDLK_DOWN},
    {3, "LEFT", 0x25, SDLK_LEFT},
    {4, "RIGHT", 0x27, SDLK_RIGHT},
    {5, "SHIFT", 0x10, SDLK_LSHIFT},
    {6, "ALT", 0x12, SDLK_LALT},
    {7, "CONTROL", 0x11, SDLK_LCTRL},
    {8, "ENTER", 0x0D, SDLK_RETURN},
    {9, "SPACE", 0x20, SDLK_SPACE},
    {10, "ESCAPE", 0x1B, SDLK_ESCAPE},
    {11, "BACKSPACE", 0x08, SDLK_BACKSPACE},
    {12, "COMMA", 0xBC, SDLK_COMMA},
    {13, "PERIOD", 0xBE, SDLK_PERIOD},
    {14, "SLASH", 0xBF, SDLK_SLASH},
    {15, "SEMICOLON", 0xBA, SDLK_SEMICOLON},
    {16, "APOSTROPHE", 0xDE, SDLK_QUOTE},
    {17, "LEFTBRACKET", 0xDB, SDLK_LEFTBRACKET},
    {18, "RIGHTBRACKET", 0xDD, SDLK_RIGHTBRACKET},
    {19, "BACKSLASH", 0xDC, SDLK_BACKSLASH},
    {20, "MINUS", 0xBD, SDLK_MINUS},
    {21, "EQUALS", 0xBB, SDLK_EQUALS},
    {22, "GRAVE", 0xC0, SDLK_BACKQUOTE},
    {23, "A", 0x41, SDLK_a},
    {24, "B", 0x42, SDLK_b},
    {25, "C", 0x43, SDLK_c},
    {26, "D", 0x44, SDLK_d},
    {27, "E", 0x45, SDLK_e},
    {28, "F", 0x46, SDLK_f},
    {29, "G", 0x47, SDLK_g},
    {30, "H", 0x48, SDLK_h},
    {31, "I", 0x49, SDLK_i},
    {32, "J", 0x4A, SDLK_j},
    {33, "K", 0x4B, SDLK_k},
    {34, "L", 0x4C, SDLK_l},
    {35, "M", 0x4D, SDLK_m},
    {36, "N", 0x4E, SDLK_n},
    {37, "O", 0x4F, SDLK_o},
    {38, "P", 0x50, SDLK_p},
    {39, "Q", 0x51, SDLK_q},
    {40, "R", 0x52, SDLK_r},
    {41, "S", 0x53, SDLK_s},
    {42, "T", 0x54, SDLK_t},
    {43, "U", 0x55, SDLK_u},
    {44, "V", 0x56, SDLK_v},
    {45, "W", 0x57, SDLK_w},
    {46, "X", 0x58, SDLK_x},
    {47, "Y", 0x59, SDLK_y},
    {48, "Z", 0x5A, SDLK_z},
    {49, "N_0", 0x30, SDLK_0},
    {50, "N_1", 0x31, SDLK_1},
    {51, "N_2", 0x32, SDLK_2},
    {52, "N_3", 0x33, SDLK_3},
    {53, "N_4", 0x34, SDLK_4},
    {54, "N_5", 0x35, SDLK_5},
    {55, "N_6", 0x36, SDLK_6},
    {56, "N_7", 0x37, SDLK_7},
    {57, "N_8", 0x38, SDLK_8},
    {58, "N_9", 0x39, SDLK_9},
    {59, "NP_0", 0x60, SDLK_KP_0},
    {60, "NP_1", 0x61, SDLK_KP_1},
    {61, "NP_2", 0x62, SDLK_KP_2},
    {62, "NP_3", 0x63, SDLK_KP_3},
    {63, "NP_4", 0x64, SDLK_KP_4},
    {64, "NP_5", 0x65, SDLK_KP_5},
    {65, "NP_6", 0x66, SDLK_KP_6},
    {66, "NP_7", 0x67, SDLK_KP_7},
    {67, "NP_8", 0x68, SDLK_KP_8},
    {68, "NP_9", 0x69, SDLK_KP_9},
    {69, "F1", 0x70, SDLK_F1},
    {70, "F2", 0x71, SDLK_F2},
    {71, "F3", 0x72, SDLK_F3},
    {72, "F4", 0x73, SDLK_F4},
    {73, "F5", 0x74, SDLK_F5},
    {74, "F6", 0x75, SDLK_F6},
    {75, "F7", 0x76, SDLK_F7},
    {76, "F8", 0x77, SDLK_F8},
    {77, "F9", 0x78, SDLK_F9},
    {78, "F10", 0x79, SDLK_F10},
    {79, "F11", 0x7A, SDLK_F11},
    {80, "F12", 0x7B, SDLK_F12},
};

} // namespace

// Keys are compared by address, since there is one object for each. For "A", place 23, the name,
// the code 0x41 and the list must all lead to the same object, and SDLK_a must come out as 0x41.
TEST(Keys, EveryKeyMapsBothWaysBetweenItsCodesAndTheHostsKey) {
    QuorTest::FakeHost host;
    Keyboard_Win32 keyboard;
    // An assert, because the loop below reads the list by ordinal and means nothing if the size is
    // wrong.
    ASSERT_EQ(KeyEnumeration::values().size(), 81u);
    for (const KeyRow& row : KEYS) {
        const KeyEnumeration* key = KeyEnumeration::values().at(row.ordinal);
        EXPECT_EQ(key->getName(), row.name);
        EXPECT_EQ(key, KeyEnumeration::find(row.name));
        EXPECT_EQ(keyboard.getKey(row.virtualKey), key) << row.name;
        EXPECT_EQ(Keyboard_Win32::getVirtualKey(*key), row.virtualKey) << row.name;
        if (row.sdlKey != 0) {
            // Both conversions are needed to get from an SDL key to the code a key message
            // carries; SDLK_LSHIFT must end as the plain shift code 0x10.
            EXPECT_EQ(Quor::Platform::Host::messageVirtualKey(
                          Quor::Platform::Host::virtualKeyFromSdlKey(row.sdlKey)),
                      row.virtualKey)
                << row.name;
        }
    }
    // Nothing else is known: 81 codes lead to a key.
    int known = 0;
    // The table's 81 codes are all different, so a total of 81 leaves no room for an extra one.
    // Code 0 is among them: it gives UNKNOWN, not null.
    for (uint32_t vk = 0; vk < 256; ++vk)
        known += keyboard.getKey(vk) != nullptr;
    EXPECT_EQ(known, 81);
    // The first value past the byte range must give null too.
    EXPECT_EQ(keyboard.getKey(256), nullptr);
}

// The modifier number is the key's bit position in the modifier mask, and 0 marks an ordinary key.
// With three modifiers among 81 keys, 78 are left.
TEST(Keys, ModifierNumbersAndTheirList) {
    EXPECT_EQ(K::CONTROL.getModifier(), 1);
    EXPECT_EQ(K::ALT.getModifier(), 2);
    EXPECT_EQ(K::SHIFT.getModifier(), 3);
    int ordinary = 0;
    for (const KeyEnumeration* key : KeyEnumeration::values())
        ordinary += key->getModifier() == 0;
    EXPECT_EQ(ordinary, 78);
    const auto& mods = KeyEnumeration::getModifierKeys();
    ASSERT_EQ(mods.size(), 3u);
    // The list runs by ordinal (5, 6, 7), which is the reverse of the modifier numbers.
    EXPECT_EQ(mods[0], &K::SHIFT);
    EXPECT_EQ(mods[1], &K::ALT);
    EXPECT_EQ(mods[2], &K::CONTROL);
}

// Each held modifier adds 1 shifted by its number: control 2, alt 4, shift 8. Shift with control
// is 8 + 2 = 10, and all three make 14.
TEST(Keys, ModifierMaskOfTheHeldModifiers) {
    struct Case {
        bool shift, alt, control;
        uint32_t mask;
    };
    const Case cases[] = {
        {false, false, false, 0}, {false, false, true, 2}, {false, true, false, 4},
        {true, false, false, 8},  {true, false, true, 10}, {true, true, true, 14},
    };
    for (const Case& c : cases) {
        // A new host and keyboard for each case, so no key stays down from the one before. The
        // host comes first because the keyboard reads its key state when made.
        QuorTest::FakeHost host;
        Keyboard_Win32 keyboard;
        host.setKey(0x41, true); // an ordinary key adds nothing
        host.setKey(0x10, c.shift);
        host.setKey(0x12, c.alt);
        host.setKey(0x11, c.control);
        // setKey changes the host alone; the keyboard learns of it in this poll.
        keyboard.update();
        EXPECT_EQ(Quor::Input::modifierMask(keyboard), c.mask);
    }
}

namespace {

// A keyboard over the scripted host, stepped as the engine steps it: the frame's messages,
// then the update pass (poll), then the post-render pass.
struct KeyboardFrames : ::testing::Test {
    // Must stay above the keyboard: members are made in this order, and the keyboard takes its
    // first snapshot of the host when made.
    QuorTest::FakeHost host;
    Keyboard_Win32 keyboard;

    // A key message with the host's state following it, as the host keeps it.
    void message(uint8_t vk, bool down) {
        host.setKey(vk, down);
        keyboard.onKeyMessage(vk, down);
    }
    void poll() { keyboard.update(); }
    void endFrame() { keyboard.postRender(); }
};

} // namespace

TEST_F(KeyboardFrames, MessageAndPollOfOnePressShowItOnce) {
    message(0x41, true);
    // A message applies at once, before the poll of its frame.
    EXPECT_TRUE(keyboard.hasChanged());
    poll();
    EXPECT_TRUE(keyboard.wasPressed(K::A));
    EXPECT_TRUE(keyboard.isDown(K::A));
    // Held means down in the last frame as well, so a fresh press is down but not held.
    EXPECT_FALSE(keyboard.isHeld(K::A));
    endFrame();
    EXPECT_FALSE(keyboard.hasChanged());
    poll();
    EXPECT_TRUE(keyboard.isDown(K::A));
    EXPECT_TRUE(keyboard.isHeld(K::A));
    EXPECT_FALSE(keyboard.hasKeyChanged(K::A));
    endFrame();
    message(0x41, false);
    poll();
    EXPECT_TRUE(keyboard.wasReleased(K::A));
    EXPECT_TRUE(keyboard.hasKeyChanged(K::A));
}

// Both messages arrive before the first poll. The release has to wait for the end of the frame;
// applied at once, it would wipe out the press before anyone could read it.
TEST_F(KeyboardFrames, QuickTapShowsPressThenRelease) {
    message(0x20, true);
    message(0x20, false);
    poll(); // the host's state is the same as last frame's: nothing to poll
    EXPECT_TRUE(keyboard.wasPressed(K::SPACE));
    endFrame();
    EXPECT_TRUE(keyboard.hasChanged()); // the queued release changed the key
    poll();
    EXPECT_TRUE(keyboard.wasReleased(K::SPACE));
    endFrame();
    EXPECT_FALSE(keyboard.hasChanged());
}

// Windows reports these two keys through its system-key messages instead of the ordinary ones, so
// no key message is sent here and the poll alone must show both press and release.
TEST_F(KeyboardFrames, AltAndF10ComeByPollOnly) {
    host.setKey(0x12, true);
    host.setKey(0x79, true);
    poll();
    EXPECT_TRUE(keyboard.hasChanged());
    EXPECT_TRUE(keyboard.wasPressed(K::ALT));
    EXPECT_TRUE(keyboard.wasPressed(K::F10));
    endFrame();
    host.setKey(0x12, false);
    host.setKey(0x79, false);
    poll();
    EXPECT_TRUE(keyboard.wasReleased(K::ALT));
    EXPECT_TRUE(keyboard.wasReleased(K::F10));
}

TEST_F(KeyboardFrames, UnknownCodesAreIgnored) {
    keyboard.onKeyMessage(0x09, true); // tab
    // Lies beyond the 256 possible codes, so it must be turned away before it is used as an index.
    keyboard.onKeyMessage(0x1FF, true);
    host.setKey(0x01, true); // the left mouse button's code
    host.setKey(0x90, true);
    poll();
    EXPECT_FALSE(keyboard.hasChanged());
    for (const KeyEnumeration* key : KeyEnumeration::values())
        EXPECT_FALSE(keyboard.isDown(*key)) << key->getName();
}

// A failed read must not touch the snapshot. UP still counts as up in it, so the next good read
// finds a difference and the press shows one frame late instead of getting lost.
TEST_F(KeyboardFrames, AFailedReadSkipsTheFrameAndKeepsTheLastSnapshot) {
    host.setKey(0x26, true);
    host.keyboardStateFails = true;
    poll();
    EXPECT_FALSE(keyboard.isDown(K::UP));
    endFrame();
    host.keyboardStateFails = false;
    poll();
    EXPECT_TRUE(keyboard.wasPressed(K::UP));
}

// The snapshot taken at construction already has ESCAPE down, so the first poll finds no
// difference and the key reads as up although it is held. It has to be seen up once before a press
// can show.
TEST(Keyboard_Win32, KeysDownAtConstructionAreNotNewPresses) {
    QuorTest::FakeHost host;
    host.setKey(0x1B, true);
    Keyboard_Win32 keyboard;
    keyboard.update();
    EXPECT_FALSE(keyboard.isDown(K::ESCAPE));
    host.setKey(0x1B, false);
    keyboard.update();
    // Ends the frame, so that the next press falls into one of its own.
    keyboard.postRender();
    host.setKey(0x1B, true);
    keyboard.update();
    EXPECT_TRUE(keyboard.wasPressed(K::ESCAPE));
}

TEST(DeltaKeyboard, EventsSinceTheLastRenderPass) {
    DeltaKeyboard k;
    k.onKeyPressed(K::A);
    EXPECT_TRUE(k.hasChanged());
    EXPECT_TRUE(k.wasPressed(K::A));
    EXPECT_TRUE(k.isDown(K::A));
    EXPECT_FALSE(k.isHeld(K::A));
    // For this keyboard render is the end of a frame: the press becomes a held key and the change
    // is forgotten.
    k.render();
    EXPECT_FALSE(k.hasChanged());
    EXPECT_TRUE(k.isHeld(K::A));
    EXPECT_TRUE(k.isDown(K::A));
    EXPECT_FALSE(k.hasKeyChanged(K::A));

    // Released and pressed again before a render pass: a press, still held.
    k.onKeyReleased(K::A);
    EXPECT_TRUE(k.wasReleased(K::A));
    EXPECT_TRUE(k.isDown(K::A)); // held until the next render pass
    // The newer event replaces the waiting release, so the key never counts as let go.
    k.onKeyPressed(K::A);
    EXPECT_FALSE(k.wasReleased(K::A));
    EXPECT_TRUE(k.wasPressed(K::A));
    k.render();
    k.onKeyReleased(K::A);
    k.render();
    EXPECT_FALSE(k.isDown(K::A));
}

// The last event wins, so the key counts as released and not as pressed. Whether it still reads as
// down depends on the last render pass alone: a key held then stays down until the next one, a key
// that wasn't is up at once.
TEST(DeltaKeyboard, PressAndReleaseBeforeOneRenderPass) {
    struct Case {
        bool heldBefore;
        bool down;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        DeltaKeyboard k;
        if (c.heldBefore) {
            k.onKeyPressed(K::ENTER);
            // Turns the press into a held key; without this pass both cases would start alike.
            k.render();
        }
        k.onKeyPressed(K::ENTER);
        k.onKeyReleased(K::ENTER);
        EXPECT_TRUE(k.wasReleased(K::ENTER));
        EXPECT_FALSE(k.wasPressed(K::ENTER));
        EXPECT_TRUE(k.hasKeyChanged(K::ENTER));
        EXPECT_EQ(k.isDown(K::ENTER), c.down);
        k.render();
        EXPECT_FALSE(k.isDown(K::ENTER));
    }
}
