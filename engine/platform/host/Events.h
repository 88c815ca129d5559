// The host's message queue: the loop waits for a message, peeks without blocking, and
// dispatches each message to its window's handler. Windows register their handler here;
// a message for a window without one is dropped, as the system's default would.
#pragma once
#include "engine/platform/host/Message.h"

namespace Quor::Platform::Host {

class Events {
public:
    virtual ~Events() = default;
    // Blocks until a message arrives and takes it: 1. 0 when waiting failed.
    virtual int waitMessage(Message& out) = 0;
    // Takes the next waiting message without blocking; false when none waits. The engine
    // empties the queue before each frame, so a peek that finds it empty begins a frame for
    // the polled input (see FrameTaps.h).
    virtual bool peekMessage(Message& out) = 0;
};

// The queue in use: SDL's, unless a test installed another.
Events& theEvents();
// Installs a queue (not owned); nullptr puts the system one back.
void installEvents(Events* events);

// The window handlers, shared by every queue: createWindow registers the window's handler,
// destroyWindow removes it.
void registerWindowHandler(WindowId window, MessageHandler* handler);
void unregisterWindowHandler(WindowId window);
MessageHandler* findWindowHandler(WindowId window);

// Runs the handler of the message's window; false when that window has none. There is
// nothing to translate first: key messages carry their virtual-key codes already.
bool dispatchMessage(const Message& message);

} // namespace Quor::Platform::Host
