// Receives the integer events of the subjects it is attached to. A dying observer
// detaches itself from every subject, so no subject is left pointing at it.
#pragma once

namespace Quor::Std {

class Subject;

class Observer {
public:
    virtual ~Observer();
    // event 1: the subject is being deleted; the interface toolkit sends 0 for a change.
    virtual void notify(Subject* subject, int event);

protected:
    Observer() = default;
    // A copy watches nothing: attachments belong to the original.
    Observer(const Observer&) {}
    Observer& operator=(const Observer&) { return *this; }
};

} // namespace Quor::Std
