// Sends integer events to attached observers, the most recently attached first.
//
// Safe against being deleted by one of its own observers: a notification stops as soon as
// the subject is gone and never touches it again. Observers may attach and detach freely
// during a notification; each observer still attached is notified once per pass, and
// observers attached during a pass wait for the next one.
#pragma once
#include <cstddef>
#include <vector>

namespace Quor::Std {

class Observer;

class Subject {
public:
    enum : int { EVENT_CHANGED = 0, EVENT_DELETED = 1 };

    Subject() = default;
    // A copy starts without observers: they attached to the original.
    Subject(const Subject&) {}
    Subject& operator=(const Subject&) { return *this; }

    // How a subject with observers ends: event 1 to every observer, every observer
    // detached (last first), then the object deleted. A second call made while the
    // first is still sending event 1 does nothing; the first one finishes the job.
    virtual void destroy();
    // Detaches whatever observers remain, without telling them; destroy() is the way
    // to end a subject whose observers must hear of it.
    virtual ~Subject();
    // Appends the observer; attaching twice means being notified twice.
    virtual void attach(Observer* observer);
    // Removes the most recent attachment of the observer; nothing when it is not attached.
    virtual void detach(Observer* observer);
    virtual void notifyDeleted();

    void detachObserver(Observer* observer, bool updateObserver);
    // Detaches the observer from every subject it is attached to.
    static void detachFromAll(Observer* observer);
    void notifyObservers(int event);

private:
    // One per running notification or destroy of this subject, on that call's stack. The
    // destructor marks them, so a call whose subject died under it leaves at once; a
    // notification's position follows the removals from the array beneath it.
    struct Pass {
        Pass(Subject* subject, bool iterating);
        ~Pass();
        void leave();

        Subject* subject;
        Pass* next;
        std::size_t index = 0;
        bool iterating;
        bool subjectGone = false;
        bool linked = true;
    };

    std::vector<Observer*> observers_;
    Pass* passes_ = nullptr;
    bool destroying_ = false;
};

} // namespace Quor::Std
