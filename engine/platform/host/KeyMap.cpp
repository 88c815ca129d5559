/*
 * Turns SDL key codes into the one-byte virtual-key codes that the host keeps and delivers, in two
 * stages. The first keeps left and right modifiers apart, so that each side's state can be
 * recorded; the second merges the sides for the code a message carries. A 0 from the first stage
 * makes the event translation in SdlHost.cpp drop the key.
 */
#include "engine/platform/host/KeyMap.h"

#include "engine/platform/host/Message.h"

#include <SDL_keycode.h>

namespace Quor::Platform::Host {

uint8_t virtualKeyFromSdlKey(int32_t key) {
    // SDL's letter codes are the lower-case characters, the result the upper-case one: SDLK_c, two
    // past SDLK_a, gives 0x43.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<uint8_t>(0x41 + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<uint8_t>(0x30 + (key - SDLK_0));
    // SDL numbers keypad 0 after keypad 9, so it can't join this range and is picked out in the
    // switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<uint8_t>(0x61 + (key - SDLK_KP_1));
    // F10 gives 0x70 + 9 = 0x79, which is VirtualKey::F10.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<uint8_t>(0x70 + (key - SDLK_F1));
    switch (key) {
    case SDLK_KP_0:
        return 0x60;
    case SDLK_UP:
        return 0x26;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_LSHIFT:
        return VirtualKey::LEFT_SHIFT;
    case SDLK_RSHIFT:
        return VirtualKey::RIGHT_SHIFT;
    case SDLK_LCTRL:
        return VirtualKey::LEFT_CONTROL;
    case SDLK_RCTRL:
        return VirtualKey::RIGHT_CONTROL;
    case SDLK_LALT:
        return VirtualKey::LEFT_MENU;
    case SDLK_RALT:
        return VirtualKey::RIGHT_MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_COMMA:
        return 0xBC;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_SLASH:
        return 0xBF;
    case SDLK_SEMICOLON:
        return 0xBA;
    case SDLK_QUOTE:
        return 0xDE;
    case SDLK_LEFTBRACKET:
        return 0xDB;
    case SDLK_RIGHTBRACKET:
        return 0xDD;
    case SDLK_BACKSLASH:
        return 0xDC;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_EQUALS:
        return 0xBB;
    case SDLK_BACKQUOTE:
        return 0xC0;
    default:
        return 0;
    }
}

// Codes without a side, 0 included, pass through unchanged.
uint8_t messageVirtualKey(uint8_t vk) {
    switch (vk) {
    case VirtualKey::LEFT_SHIFT:
    case VirtualKey::RIGHT_SHIFT:
        return VirtualKey::SHIFT;
    case VirtualKey::LEFT_CONTROL:
    case VirtualKey::RIGHT_CONTROL:
        return VirtualKey::CONTROL;
    case VirtualKey::LEFT_MENU:
    case VirtualKey::RIGHT_MENU:
        return VirtualKey::MENU;
    default:
        return vk;
    }
}

} // namespace Quor::Platform::Host
