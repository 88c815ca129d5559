// Taps shorter than a frame. The engine polls the keys and buttons once a frame, so one that
// went down and up again between two polls would never be seen down, however slow the frame:
// it reads down to every poll of the frame that follows its press, and up from the frame
// after. The engine's message pump empties the queue before each frame, so a frame begins
// when a take finds the queue empty and ends at the next take.
#pragma once
#include "engine/platform/host/Message.h"

#include <bitset>
#include <cstdint>

namespace Quor::Platform::Host {

class FrameTaps {
public:
    // A wait or peek begins: the first after a frame began ends that frame.
    void takeBegins() {
        if (!inFrame_)
            return;
        inFrame_ = false;
        pressed_.reset();
    }
    // A take found the queue empty: the frame begins.
    void queueEmpty() { inFrame_ = true; }
    // The key of this virtual-key code, or mouse button 0, 1 or 2, went down.
    void keyWentDown(uint8_t virtualKey) { pressed_.set(virtualKey); }
    void buttonWentDown(int button) { pressed_.set(buttonKey(button)); }
    // Whether polls read it down, given whether it is down now.
    bool keyReadsDown(uint8_t virtualKey, bool downNow) const {
        return downNow || pressed_.test(virtualKey);
    }
    bool buttonReadsDown(int button, bool downNow) const {
        return downNow || pressed_.test(buttonKey(button));
    }
    // A mouse button's virtual-key code, under which the keyboard's state shows it too.
    static uint8_t buttonKey(int button) {
        return button == 0   ? VirtualKey::LEFT_BUTTON
               : button == 1 ? VirtualKey::RIGHT_BUTTON
                             : VirtualKey::MIDDLE_BUTTON;
    }

private:
    std::bitset<256> pressed_;
    bool inFrame_ = false;
};

} // namespace Quor::Platform::Host
