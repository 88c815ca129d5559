/*
 * Checks the two steps that turn an SDL key into the code a window message carries.
 * virtualKeyFromSdlKey gives a virtual key code that keeps left and right modifiers apart, or 0
 * for a key that is not mapped, and messageVirtualKey then folds the two sides into one generic
 * code. The first test covers the first step by table, the second runs both steps over the known
 * keys and counts the results, and the third covers the folding alone.
 */
#include "engine/platform/host/KeyMap.h"
#include "engine/platform/host/Message.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

using namespace Quor::Platform::Host;

TEST(HostKeyMap, EveryEngineKeyHasItsVirtualKeyCode) {
    struct Case {
        int32_t sdl;
        uint8_t vk;
    };
    // Return and the pad's Enter share 0x0D, so the mapping can't be reversed to a single SDL key.
    const Case cases[] = {
        {SDLK_UP, 0x26},
        {SDLK_DOWN, 0x28},
        {SDLK_LEFT, 0x25},
        {SDLK_RIGHT, 0x27},
        {SDLK_RETURN, 0x0D},
        {SDLK_KP_ENTER, 0x0D},
        {SDLK_SPACE, 0x20},
        {SDLK_ESCAPE, 0x1B},
        {SDLK_BACKSPACE, 0x08},
        {SDLK_COMMA, 0xBC},
        {SDLK_PERIOD, 0xBE},
        {SDLK_SLASH, 0xBF},
        {SDLK_SEMICOLON, 0xBA},
        {SDLK_QUOTE, 0xDE},
        {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_RIGHTBRACKET, 0xDD},
        {SDLK_BACKSLASH, 0xDC},
        {SDLK_MINUS, 0xBD},
        {SDLK_EQUALS, 0xBB},
        {SDLK_BACKQUOTE, 0xC0},
        {SDLK_a, 0x41},
        {SDLK_m, 0x4D},
        {SDLK_z, 0x5A},
        {SDLK_0, 0x30},
        {SDLK_9, 0x39},
        {SDLK_KP_0, 0x60},
        {SDLK_KP_1, 0x61},
        {SDLK_KP_9, 0x69},
        {SDLK_F1, 0x70},
        {SDLK_F10, 0x79},
        {SDLK_F12, 0x7B},
        {SDLK_LSHIFT, 0xA0},
        {SDLK_RSHIFT, 0xA1},
        {SDLK_LCTRL, 0xA2},
        {SDLK_RCTRL, 0xA3},
        {SDLK_LALT, 0xA4},
        {SDLK_RALT, 0xA5},
        // Keys the engine doesn't know are not mapped.
        {SDLK_TAB, 0},
        {SDLK_F13, 0},
        {SDLK_CAPSLOCK, 0},
        {SDLK_UNKNOWN, 0},
        {SDLK_KP_PLUS, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFromSdlKey(c.sdl), c.vk) << "SDL key " << c.sdl;
}

TEST(HostKeyMap, AllEightyKnownKeysAreDistinctFromEachOther) {
    // Letters, digits, pad digits and function keys: no two SDL keys may share a code, and
    // none may give the unknown key's 0.
    bool seen[256] = {};
    // Grows the first time a code is seen. Two keys sharing a code would leave it below 80.
    int count = 0;
    // A failed ASSERT leaves just this lambda, so the loops carry on with the next key.
    auto add = [&](int32_t key) {
        uint8_t vk = messageVirtualKey(virtualKeyFromSdlKey(key));
        ASSERT_NE(vk, 0) << key;
        if (!seen[vk])
            ++count;
        seen[vk] = true;
    };
    for (int32_t k = SDLK_a; k <= SDLK_z; ++k)
        add(k);
    for (int32_t k = SDLK_0; k <= SDLK_9; ++k)
        add(k);
    // SDL numbers the pad digits 1 to 9 and then 0, so pad 0 can't be part of this range and
    // stands in the list below.
    for (int32_t k = SDLK_KP_1; k <= SDLK_KP_9; ++k)
        add(k);
    for (int32_t k = SDLK_F1; k <= SDLK_F12; ++k)
        add(k);
    // These 23 join 26 letters, 10 digits, 9 pad digits and 12 function keys to make 80.
    // Right-hand modifiers and the pad's Enter are left out because they repeat a code after
    // folding.
    for (int32_t k :
         {SDLK_KP_0,      SDLK_UP,        SDLK_DOWN,        SDLK_LEFT,         SDLK_RIGHT,
          SDLK_LSHIFT,    SDLK_LALT,      SDLK_LCTRL,       SDLK_RETURN,       SDLK_SPACE,
          SDLK_ESCAPE,    SDLK_BACKSPACE, SDLK_COMMA,       SDLK_PERIOD,       SDLK_SLASH,
          SDLK_SEMICOLON, SDLK_QUOTE,     SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET, SDLK_BACKSLASH,
          SDLK_MINUS,     SDLK_EQUALS,    SDLK_BACKQUOTE})
        add(k);
    EXPECT_EQ(count, 80);
}

TEST(HostKeyMap, SidesOfAModifierCarryTheGenericCodeInMessages) {
    EXPECT_EQ(messageVirtualKey(VirtualKey::LEFT_SHIFT), VirtualKey::SHIFT);
    EXPECT_EQ(messageVirtualKey(VirtualKey::RIGHT_SHIFT), VirtualKey::SHIFT);
    EXPECT_EQ(messageVirtualKey(VirtualKey::LEFT_CONTROL), VirtualKey::CONTROL);
    EXPECT_EQ(messageVirtualKey(VirtualKey::RIGHT_CONTROL), VirtualKey::CONTROL);
    EXPECT_EQ(messageVirtualKey(VirtualKey::LEFT_MENU), VirtualKey::MENU);
    EXPECT_EQ(messageVirtualKey(VirtualKey::RIGHT_MENU), VirtualKey::MENU);
    // A code that has no sides passes through unchanged.
    EXPECT_EQ(messageVirtualKey(0x41), 0x41);
}
