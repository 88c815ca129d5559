// Tells a caller whether a subject was destroyed while a call that may end it ran: event
// handlers close their own windows (an OK click, ESCAPE, a chosen row), and the routing
// that called them must not touch the window afterwards.
#pragma once
#include "engine/std/DeleteWatcher.h"
#include "engine/std/Subject.h"

namespace Quor::Interface {

class DeletionGuard {
public:
    explicit DeletionGuard(Std::Subject& subject) : subject_(subject) {
        subject_.attach(&watcher_);
    }
    // A destroyed subject has detached the watcher itself.
    ~DeletionGuard() {
        if (!watcher_.isDeleted())
            subject_.detach(&watcher_);
    }
    DeletionGuard(const DeletionGuard&) = delete;
    DeletionGuard& operator=(const DeletionGuard&) = delete;

    bool isDeleted() const { return watcher_.isDeleted(); }

private:
    Std::Subject& subject_;
    Std::DeleteWatcher watcher_;
};

} // namespace Quor::Interface
