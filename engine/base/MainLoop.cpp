#include "engine/base/MainLoop.h"

#include "engine/base/Engine.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/platform/host/Clock.h"
#include "engine/platform/host/Events.h"

#include <cmath>

namespace Quor::Base {

// The two quotients are rounded to single precision one by one, the product with 1000 is
// taken in double precision: that fixes the table of sleeps exactly.
bool frameLimiterSleep(uint32_t refreshHz, float fps, uint32_t& milliseconds) {
    uint32_t cap = refreshHz < 10 ? 60 : refreshHz;
    float capF = static_cast<float>(cap);
    if (!(capF < fps))
        return false; // also when the rate is not a number
    float q = (fps - capF) / fps;
    float r = q / capF;
    double ms = std::trunc(static_cast<double>(r) * 1000.0);
    milliseconds = std::isfinite(ms) ? static_cast<uint32_t>(static_cast<int64_t>(ms)) : 0;
    return true;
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
    do {
        uint32_t ms = 0;
        if (Quor::Base::frameLimiterSleep(displayRefreshRate(*engine), engine->getFrameRate(), ms))
            clock.sleep(ms); // on every pass, paused or not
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
