#include "engine/platform/host/Signals.h"

#include <signal.h>

namespace Quor::Platform::Host {

namespace {

// Runs whatever handles SIGTERM when SIGHUP arrives (SDL's sets its quit flag); without one,
// SIGHUP ends the program as it would have.
void onHangUp(int) {
    struct sigaction terminate {};
    if (::sigaction(SIGTERM, nullptr, &terminate) == 0 && !(terminate.sa_flags & SA_SIGINFO) &&
        terminate.sa_handler != SIG_DFL && terminate.sa_handler != SIG_IGN) {
        terminate.sa_handler(SIGTERM);
        return;
    }
    ::signal(SIGHUP, SIG_DFL);
    ::raise(SIGHUP);
}

} // namespace

void endOnHangUpAsOnTerminate() {
    static const bool routed = [] {
        struct sigaction now {};
        if (::sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler != SIG_DFL)
            return false;
        struct sigaction hangUp {};
        hangUp.sa_handler = &onHangUp;
        sigemptyset(&hangUp.sa_mask);
        hangUp.sa_flags = SA_RESTART;
        return ::sigaction(SIGHUP, &hangUp, nullptr) == 0;
    }();
    (void)routed;
}

void ignoreFileSizeSignal() {
    static const bool ignored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

} // namespace Quor::Platform::Host
