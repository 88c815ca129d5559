/*
 * Keeps the links between subjects and observers and delivers events over them. Every attachment
 * is recorded on both sides, so whichever side ends first can remove itself from the other.
 * Running notifications and destroy calls are chained from the subject as stack-held passes,
 * through which removals correct their positions and the destructor tells them to stop.
 */
#include "engine/std/Subject.h"

#include "engine/std/DeleteWatcher.h"
#include "engine/std/Observer.h"

#include <algorithm>
#include <optional>

namespace Quor::Std {

Observer::~Observer() { Subject::detachFromAll(this); }

// subject_ is null only when there are no links at all; later links go to moreSubjects_, one entry
// per attachment.
void Observer::addSubject(Subject* subject) {
    if (!subject_)
        subject_ = subject;
    else
        moreSubjects_.push_back(subject);
}

void Observer::removeSubject(Subject* subject) {
    if (subject_ == subject) {
        subject_ = nullptr;
        if (!moreSubjects_.empty()) {
            // Refilling subject_ from the rest keeps that rule, on which detachFromAll relies to
            // find every link.
            subject_ = moreSubjects_.back();
            moreSubjects_.pop_back();
        }
        return;
    }
    auto mine = std::find(moreSubjects_.begin(), moreSubjects_.end(), subject);
    if (mine != moreSubjects_.end())
        moreSubjects_.erase(mine);
}

void Observer::notify(Subject*, int) {}

void DeleteWatcher::notify(Subject*, int event) {
    if (event == Subject::EVENT_DELETED)
        deleted_ = true;
}

Subject::Pass::Pass(Subject* s, bool iter) : subject(s), next(s->passes_), iterating(iter) {
    s->passes_ = this;
}

Subject::Pass::~Pass() { leave(); }

void Subject::Pass::leave() {
    // Once the subject is gone its list must not be touched, so this test comes before any use of
    // the pointer.
    if (!linked || subjectGone)
        return;
    for (Pass** p = &subject->passes_; *p; p = &(*p)->next) {
        if (*p == this) {
            *p = next;
            break;
        }
    }
    linked = false;
}

Subject::~Subject() {
    for (Pass* p = passes_; p; p = p->next)
        p->subjectGone = true;
    passes_ = nullptr;
    while (!observers_.empty())
        detachObserver(observers_.back(), true);
}

void Subject::attach(Observer* observer) {
    if (observers_.capacity() == 0)
        observers_.reserve(2);
    observers_.push_back(observer);
    observer->addSubject(this);
}

void Subject::detach(Observer* observer) { detachObserver(observer, true); }

void Subject::detachObserver(Observer* observer, bool updateObserver) {
    auto found = std::find(observers_.rbegin(), observers_.rend(), observer);
    if (found == observers_.rend())
        return;
    // Turns the reverse position into a forward index: with A, B, A attached, detaching A finds
    // the last one, 3 - 1 = 2.
    const std::size_t removed = static_cast<std::size_t>(observers_.rend() - found) - 1;
    observers_.erase(observers_.begin() + static_cast<std::ptrdiff_t>(removed));

    // A running pass has notified everything above its index; a removal beneath it
    // shifts the observer it stands on down by one.
    for (Pass* p = passes_; p; p = p->next)
        if (p->iterating && removed < p->index)
            --p->index;

    if (updateObserver)
        observer->removeSubject(this);
}

void Subject::detachFromAll(Observer* observer) {
    while (Subject* subject = observer->subject_) {
        // The observer's side is cleared first, so each round drops one link and the loop ends;
        // false keeps detachObserver from clearing it a second time.
        observer->removeSubject(subject);
        subject->detachObserver(observer, false);
    }
}

void Subject::notifyObservers(int event) {
    if (observers_.empty())
        return;

    // Event 1 comes from the subject's own end and needs no watcher. For other events a
    // watcher at the back belongs to a notification of this subject further up the stack.
    std::optional<DeleteWatcher> local;
    DeleteWatcher* watcher = nullptr;
    if (event != EVENT_DELETED) {
        watcher = dynamic_cast<DeleteWatcher*>(observers_.back());
        if (!watcher) {
            local.emplace();
            watcher = &*local;
            attach(watcher);
        }
    }

    Pass pass(this, true);
    // Runs from the back to the front. With A, B, C attached, if C detaches A the index drops from
    // 2 to 1, and the next step reaches B at 0.
    pass.index = observers_.size() - 1;
    for (;;) {
        observers_[pass.index]->notify(this, event);
        if (pass.subjectGone || (watcher && watcher->isDeleted()))
            break;
        if (pass.index == 0 || observers_.empty())
            break;
        pass.index = std::min(observers_.size() - 1, pass.index - 1);
    }

    if (pass.subjectGone)
        return; // its end detached the local watcher
    pass.leave();
    if (local)
        detach(&*local);
}

void Subject::notifyDeleted() { notifyObservers(EVENT_DELETED); }

void Subject::destroy() {
    if (destroying_)
        return;
    destroying_ = true;
    {
        // This pass has no position; it only reveals whether an observer deleted the subject
        // during event 1. Its block closes before the delete below.
        Pass pass(this, false);
        notifyDeleted();
        if (pass.subjectGone)
            return;
        while (!observers_.empty())
            detach(observers_.back());
    }
    delete this;
}

} // namespace Quor::Std
