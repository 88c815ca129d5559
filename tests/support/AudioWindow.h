// The engine's system window as the audio subsystem is given it: the window object only, no
// operating-system window behind it.
#pragma once
#include "engine/platform/win32/SystemWindow_Win32.h"
#include "engine/std/Ref.h"

namespace QuorTest {

inline Quor::Graphics::SystemWindow* audioWindow() {
    using Quor::Platform::Win32::Graphics::SystemWindow_Win32;
    static const Quor::Std::Ref<SystemWindow_Win32> window(
        new SystemWindow_Win32(nullptr, nullptr, Quor::BoundingBox2i({0, 0}, {640, 480}), false));
    return window.get();
}

} // namespace QuorTest
