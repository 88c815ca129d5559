// The SDL joysticks through SDL's virtual devices.
#include "engine/platform/host/Joysticks.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace Quor::Platform::Host;

TEST(HostJoysticks, AxesAreScaledToAThousandEachWay) {
    // One unit is about 32.8 raw steps: 16 is under half of that and gives 0, while -33 is just
    // past one unit and gives -1.
    const int32_t cases[][2] = {{32767, 1000}, {-32768, -1000}, {0, 0},    {-13107, -400},
                                {13107, 400},  {16384, 500},    {-33, -1}, {16, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(scaleJoystickAxis(c[0]), c[1]) << c[0];
}

TEST(HostJoysticks, ADeviceReadsItsAxesAndTwoButtonsUntilItGoes) {
    Joysticks& sticks = theJoysticks();
    ASSERT_TRUE(sticks.initialize()) << SDL_GetError();
    // Counts are compared with this start value, since the machine may have sticks of its own.
    int before = sticks.count();
    ASSERT_GE(before, 0);
    // Three axes and two buttons here, two axes and one button on the next. The results are device
    // indexes, which shift when a device goes.
    int full = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 2, 0);
    int small = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 1, 0);
    ASSERT_GE(full, 0) << SDL_GetError();
    ASSERT_GE(small, 0) << SDL_GetError();
    EXPECT_EQ(sticks.count(), before + 2);

    JoystickId id = sticks.open(full);
    ASSERT_NE(id, NO_JOYSTICK);
    SDL_Joystick* device = SDL_JoystickOpen(full); // the test's hand on the same device
    ASSERT_NE(device, nullptr);
    // SDL applies virtual values at its next joystick update. The test calls none, so the host has
    // to bring it about before the state is read.
    SDL_JoystickSetVirtualAxis(device, 0, 32767);
    SDL_JoystickSetVirtualAxis(device, 1, -13107);
    SDL_JoystickSetVirtualButton(device, 1, SDL_PRESSED);

    JoystickState state;
    ASSERT_TRUE(sticks.read(id, state));
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.y, -400);
    EXPECT_EQ(state.z, 0);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);

    JoystickId smallId = sticks.open(small);
    ASSERT_NE(smallId, NO_JOYSTICK);
    SDL_Joystick* smallDevice = SDL_JoystickOpen(small);
    SDL_JoystickSetVirtualAxis(smallDevice, 1, 16384);
    JoystickState smallState;
    // Stale values are put in first, so the zeros expected below must have been written by read().
    smallState.z = 77;
    smallState.buttons[1] = 0x80;
    ASSERT_TRUE(sticks.read(smallId, smallState));
    EXPECT_EQ(smallState.y, 500);
    EXPECT_EQ(smallState.z, 0) << "a missing axis reads 0";
    EXPECT_EQ(smallState.buttons[1], 0) << "a missing button is up";
    SDL_JoystickClose(smallDevice);
    sticks.close(smallId);

    SDL_JoystickClose(device);
    ASSERT_EQ(SDL_JoystickDetachVirtual(full), 0);
    JoystickState kept = state;
    // 5 differs from the 1000 read earlier, so a write by the failed read would show.
    kept.x = 5;
    EXPECT_FALSE(sticks.read(id, kept));
    EXPECT_EQ(kept.x, 5) << "a lost device leaves the state alone";
    sticks.close(id);
    EXPECT_FALSE(sticks.read(id, kept));
    // Detaching the first device moved the small one down an index, so it is addressed as the
    // last.
    SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
}
