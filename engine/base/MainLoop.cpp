#include "engine/base/MainLoop.h"

#include "engine/base/Engine.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/Events.h"

#include <cmath>

namespace Quor::Base {

uint32_t FrameLimiter::delayBefore(uint32_t now, uint32_t refreshHz) {
    const double period = 1000.0 / static_cast<double>(capOf(refreshHz));
    if (!started_) {
        started_ = true;
        base_ = now;
        offset_ = 0.0;
        return 0;
    }
    // Unsigned difference: a wrap of the clock still measures right.
    const double elapsed = static_cast<double>(static_cast<uint32_t>(now - base_));
    const double wait = offset_ + period - elapsed;
    base_ = now;
    if (!(wait > 0.0)) {
        offset_ = 0.0;
        return 0;
    }
    // Whole milliseconds that never pass the deadline; the frame counts as begun at it.
    offset_ = wait;
    return static_cast<uint32_t>(std::floor(wait));
}

} // namespace Quor::Base

namespace {

using namespace Quor::Platform;

// The refresh rate of the display mode of the adapter that owns the engine's window; no
// window counts as a display that reports none.
uint32_t displayRefreshRate(Engine& engine) {
    Quor::Graphics::SystemWindow* window = engine.getWindow();
    Quor::Graphics::Adapter* adapter = window ? window->getAdapter() : nullptr;
    return adapter ? adapter->getCurrentMode().refreshHz : 0;
}

// A close that no window takes (one that arrives before the engine has a window, from a
// SIGTERM for example) still ends the program in order.
void dispatch(Engine& engine, const Host::Message& message) {
    if (!Host::dispatchMessage(message) && message.type == Host::MessageType::Close)
        engine.quit();
}

} // namespace

int runMainLoop(int, char**) {
    Engine* engine = Engine::getInstance();
    if (!engine || engine->isQuitting())
        return 0;
    Host::Events& events = Host::theEvents();
    Host::Clock& clock = Host::theClock();
    Quor::Base::FrameLimiter limiter;
    do {
        // On every pass, paused or not.
        if (const uint32_t ms =
                limiter.delayBefore(clock.milliseconds(), displayRefreshRate(*engine)))
            clock.sleep(ms);
        if (engine->isPaused()) {
            Host::Message message;
            if (events.waitMessage(message) == 1)
                dispatch(*engine, message);
        }
        if (!engine->isPaused()) { // read again: the message may have un-paused the engine
            Host::Message message;
            while (events.peekMessage(message))
                dispatch(*engine, message);
            if (!engine->isPaused()) {
                engine->update();
                engine->render();
                engine->postRender();
            }
        }
    } while (!engine->isQuitting());
    return 0;
}
