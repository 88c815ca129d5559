// The SDL side of the event, video and input hosts: one object, since SDL's events feed
// all three (a key event is a message and a change of the polled state).
#pragma once
#include "engine/platform/host/Events.h"
#include "engine/platform/host/Input.h"
#include "engine/platform/host/Video.h"

namespace Quor::Platform::Host {

Events& sdlEvents();
Video& sdlVideo();
Input& sdlInput();

} // namespace Quor::Platform::Host
