// An observer that remembers whether a subject it watches has been deleted (event 1).
#pragma once
#include "engine/std/Observer.h"

namespace Quor::Std {

class DeleteWatcher : public Observer {
public:
    DeleteWatcher() = default;
    // Set by event 1 from any subject it is attached to.
    void notify(Subject* subject, int event) override;
    bool isDeleted() const { return deleted_; }

private:
    bool deleted_ = false;
};

} // namespace Quor::Std
