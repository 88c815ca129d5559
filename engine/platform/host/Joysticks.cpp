/*
 * Reads joysticks through SDL by polling. Counting or opening devices starts SDL's joystick
 * subsystem on first need; opening hands out an id that reading and closing look up in a map of
 * open devices. Reading refreshes SDL's state, then fills in three scaled axes and two buttons. A
 * replacement can be installed in place of the SDL implementation.
 */
#include "engine/platform/host/Joysticks.h"

#include <SDL.h>

#include <cmath>
#include <map>

namespace Quor::Platform::Host {

int32_t scaleJoystickAxis(int32_t raw) {
    // Full deflection maps to 1000: 16384 gives 500.02, rounded to 500, and -32768 gives -1000.03,
    // rounded to -1000.
    long scaled = std::lround(static_cast<double>(raw) * 1000.0 / 32767.0);
    if (scaled > 1000)
        scaled = 1000;
    if (scaled < -1000)
        scaled = -1000;
    return static_cast<int32_t>(scaled);
}

namespace {

class SdlJoysticks final : public Joysticks {
public:
    bool initialize() override {
        if (up_)
            return true;
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return false;
        // Read by polling only: keep joystick events out of the message queue.
        SDL_JoystickEventState(SDL_IGNORE);
        // Set only after success, so a failed start is tried again by the next count or open.
        up_ = true;
        return true;
    }

    int count() override {
        if (!initialize())
            return -1;
        SDL_JoystickUpdate();
        int n = SDL_NumJoysticks();
        return n < 0 ? -1 : n;
    }

    JoystickId open(int index) override {
        if (!initialize())
            return NO_JOYSTICK;
        SDL_Joystick* j = SDL_JoystickOpen(index);
        if (!j)
            return NO_JOYSTICK;
        // Ids count up and aren't reused after a close, so a stale id finds nothing in the map.
        JoystickId id = next_++;
        open_[id] = j;
        return id;
    }

    void close(JoystickId id) override {
        auto it = open_.find(id);
        if (it == open_.end())
            return;
        SDL_JoystickClose(it->second);
        open_.erase(it);
    }

    bool read(JoystickId id, JoystickState& out) override {
        auto it = open_.find(id);
        if (it == open_.end())
            return false;
        SDL_Joystick* j = it->second;
        SDL_JoystickUpdate();
        // An unplugged device fails with out untouched; its entry stays until close.
        if (!SDL_JoystickGetAttached(j))
            return false;
        int axes = SDL_JoystickNumAxes(j);
        int32_t* values[3] = {&out.x, &out.y, &out.z};
        // An axis the device lacks reads 0, the centre.
        for (int a = 0; a < 3; ++a)
            *values[a] = a < axes ? scaleJoystickAxis(SDL_JoystickGetAxis(j, a)) : 0;
        int buttons = SDL_JoystickNumButtons(j);
        for (int b = 0; b < 2; ++b)
            out.buttons[b] = (b < buttons && SDL_JoystickGetButton(j, b)) ? 0x80 : 0;
        return true;
    }

private:
    bool up_ = false;
    std::map<JoystickId, SDL_Joystick*> open_;
    JoystickId next_ = 1;
};

Joysticks* installed = nullptr;

} // namespace

Joysticks& theJoysticks() {
    static SdlJoysticks* sdl = new SdlJoysticks; // never torn down behind SDL's back
    return installed ? *installed : *sdl;
}

void installJoysticks(Joysticks* joysticks) { installed = joysticks; }

} // namespace Quor::Platform::Host
