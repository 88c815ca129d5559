/*
 * Keeps the table of window handlers and passes each message to its window's handler. The table
 * holds plain pointers, so a handler has to be unregistered before it is destroyed.
 */
#include "engine/platform/host/Events.h"

#include "engine/platform/host/SdlHost.h"

#include <map>

namespace Quor::Platform::Host {

namespace {

Events* installedEvents = nullptr;

std::map<WindowId, MessageHandler*>& handlers() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<WindowId, MessageHandler*> map;
    return map;
}

} // namespace

Events& theEvents() { return installedEvents ? *installedEvents : sdlEvents(); }

void installEvents(Events* events) { installedEvents = events; }

void registerWindowHandler(WindowId window, MessageHandler* handler) {
    if (window == NO_WINDOW)
        return;
    if (handler)
        handlers()[window] = handler;
    else
        handlers().erase(window);
}

void unregisterWindowHandler(WindowId window) { handlers().erase(window); }

MessageHandler* findWindowHandler(WindowId window) {
    auto it = handlers().find(window);
    return it == handlers().end() ? nullptr : it->second;
}

bool dispatchMessage(const Message& message) {
    // Looked up for every message: a handler may destroy its own window while it runs.
    MessageHandler* handler = findWindowHandler(message.window);
    if (!handler)
        return false;
    handler->onMessage(message);
    // Nothing is read from the table or the handler after the call, so a handler may unregister
    // itself while it runs.
    return true;
}

} // namespace Quor::Platform::Host
