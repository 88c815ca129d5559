// The process's one window class, "QUOR:WINTYPE", with a use count: the first holder
// registers it (bringing the host's window system up), later holders only count, and the
// last one to leave unregisters it.
#pragma once

namespace Quor::Platform::Win32 {

// True when the class is (or already was) registered.
bool registerWindowClass();
// False when no holder registered it; true while other holders remain; the last holder
// gets the result of unregistering.
bool unregisterWindowClass();
unsigned getWindowClassUseCount();

} // namespace Quor::Platform::Win32
