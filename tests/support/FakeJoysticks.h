// Scripted game controllers: a test lists the attached devices and sets what each reads;
// installed for its lifetime.
#pragma once
#include "engine/platform/host/Joysticks.h"

#include <map>
#include <vector>

namespace QuorTest {

// Answers the host's joystick calls from the devices list. Opening a device hands out a handle
// tied to its index, reading follows the handle back to whatever state the device has at that
// moment, and closing forgets it. Handles hold indices, not pointers, so a test may change a
// device between reads, but it must not shrink the list below an index that is still open.
class FakeJoysticks : public Quor::Platform::Host::Joysticks {
public:
    using JoystickId = Quor::Platform::Host::JoystickId;
    using JoystickState = Quor::Platform::Host::JoystickState;

    FakeJoysticks() { Quor::Platform::Host::installJoysticks(this); }
    ~FakeJoysticks() override { Quor::Platform::Host::installJoysticks(nullptr); }
    FakeJoysticks(const FakeJoysticks&) = delete;
    FakeJoysticks& operator=(const FakeJoysticks&) = delete;

    struct Device {
        JoystickState state;
        bool attached = true; // false: reads fail
        bool opens = true;    // false: open fails
    };
    std::vector<Device> devices; // in the system's order

    bool initializeFails = false;
    bool countFails = false;
    std::map<JoystickId, int> opened; // open handle -> device index
    std::vector<JoystickId> closed;
    int reads = 0;
    int initializations = 0;

    bool initialize() override {
        ++initializations;
        return !initializeFails;
    }
    int count() override { return countFails ? -1 : static_cast<int>(devices.size()); }
    JoystickId open(int index) override {
        if (index < 0 || index >= static_cast<int>(devices.size()) || !devices[index].opens)
            return Quor::Platform::Host::NO_JOYSTICK;
        // Handles count up from 1 and aren't reused, so a device closed and opened again gets a
        // new one.
        JoystickId id = next_++;
        opened[id] = index;
        return id;
    }
    void close(JoystickId id) override {
        // A handle that is unknown or already closed erases nothing, so closing it twice is
        // recorded once.
        if (opened.erase(id))
            closed.push_back(id);
    }
    bool read(JoystickId id, JoystickState& out) override {
        // Counted before the checks, so failed reads count too; those leave out untouched.
        ++reads;
        auto it = opened.find(id);
        if (it == opened.end() || !devices[it->second].attached)
            return false;
        out = devices[it->second].state;
        return true;
    }

private:
    JoystickId next_ = 1;
};

} // namespace QuorTest
