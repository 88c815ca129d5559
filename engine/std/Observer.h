// Receives the integer events of the subjects it is attached to. A dying observer
// detaches itself from every subject, so no subject is left pointing at it.
#pragma once
#include <vector>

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

private:
    friend class Subject;
    void addSubject(Subject* subject);
    void removeSubject(Subject* subject);

    // The subjects attached to, one entry per attach. Most observers watch one subject,
    // often briefly (a guard over a call): that one is held in place and costs no
    // allocation; the others go beside it.
    Subject* subject_ = nullptr;
    std::vector<Subject*> moreSubjects_;
};

} // namespace Quor::Std
