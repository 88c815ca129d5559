// Interface elements that write down what reaches them, for the routing tests: a control
// and a window whose answers and side effects a test chooses.
#pragma once
#include "engine/input/KeyEnumeration.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/Control.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/Window.h"
#include "tests/support/InterfaceRenderContext.h"

#include <functional>
#include <string>
#include <vector>

namespace QuorTest {

using Quor::TBoundingBox;
using Quor::Vector2i;

using Log = std::vector<std::string>;

// No space follows the comma, so (150, 110) gives "150,110". Tests compare whole log lines, so a
// change of this format breaks their expected strings.
inline std::string text(const Vector2i& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]);
}

// Writes each hook as "<name> <hook> <arguments>" into a shared log.
template <class Base>
class Logged : public Base {
public:
    // Component is a virtual base, which the most derived class has to construct itself; that is
    // why it is named here beside Base. Extra arguments go on to Base after the desktop.
    template <class... A>
    Logged(Log& log, std::string name, Quor::Interface::Desktop* desktop, A... a)
        : Quor::Interface::Component(desktop), Base(desktop, a...), log_(log),
          name_(std::move(name)) {}

    void onMouseEnter() override {
        note("enter");
        Base::onMouseEnter();
    }
    void onMouseLeave() override {
        note("leave");
        Base::onMouseLeave();
    }
    // Only noted: unlike the hooks around it, this one does not go on to Base.
    void onCaptureLost() override { note("captureLost"); }
    void onMouseMove(const Vector2i& p, const Vector2i& m) override {
        note("move " + text(p) + " by " + text(m));
        Base::onMouseMove(p, m);
    }
    // The event is noted before anyone answers it, so the log shows it whether or not it is used
    // up. A set onButton then answers in place of Base, which does not see the event at all.
    bool onMouseButton(const Quor::Input::MouseButtonEvent& e) override {
        note("button " + std::to_string(e.getButton()) + (e.isReleased() ? " up " : " down ") +
             text(e.getPosition()));
        if (onButton)
            return onButton(e);
        return Base::onMouseButton(e);
    }
    // With handlesKeys set, the key is noted and claimed without reaching Base; otherwise Base
    // decides. The release and character hooks follow the same rule.
    bool onKeyPressed(Quor::Interface::ModifierMask mask,
                      const Quor::Input::KeyEnumeration& k) override {
        note("press " + std::to_string(mask.getBits()) + " " + k.getName());
        if (handlesKeys)
            return true;
        return Base::onKeyPressed(mask, k);
    }
    bool onKeyReleased(Quor::Interface::ModifierMask mask,
                       const Quor::Input::KeyEnumeration& k) override {
        note("release " + std::to_string(mask.getBits()) + " " + k.getName());
        if (handlesKeys)
            return true;
        return Base::onKeyReleased(mask, k);
    }
    bool onCharacter(Quor::Interface::ModifierMask mask, char c) override {
        note("char " + std::to_string(mask.getBits()) + " " + std::string(1, c));
        if (handlesKeys)
            return true;
        return Base::onCharacter(mask, c);
    }
    std::string getToolTipText() const override { return toolTip; }
    // Counted instead of noted, so layout changes add no lines to a log that a test compares as a
    // whole.
    void onBoundsChanged() override {
        ++boundsChanges;
        Base::onBoundsChanged();
    }
    void onVisibilityChanged() override {
        note(this->isVisible() ? "shown" : "hidden");
        Base::onVisibilityChanged();
    }
    void renderContent() override {
        note("draw");
        Base::renderContent();
    }

    // Elements that share a log append to it in call order, so it also shows which of them was
    // reached first.
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }

    std::function<bool(const Quor::Input::MouseButtonEvent&)> onButton;
    bool handlesKeys = false;
    std::string toolTip;
    int boundsChanges = 0;

private:
    // Held by reference: the log must outlive every element that writes to it.
    Log& log_;
    std::string name_;
};

using LoggedControl = Logged<Quor::Interface::Control>;

// A window that also notes its activation.
template <class Base>
class LoggedWindowOf : public Logged<Base> {
public:
    // Component is named again because this class, not Logged, is now the most derived one; the
    // initializer in Logged is then ignored.
    template <class... A>
    LoggedWindowOf(Log& log, std::string name, Quor::Interface::Desktop* desktop, A... a)
        : Quor::Interface::Component(desktop), Logged<Base>(log, std::move(name), desktop, a...) {}
    void onActivated() override {
        // Since note comes from a base that depends on the template parameter, it is found only
        // through this->.
        this->note("activated");
        Base::onActivated();
    }
    void onDeactivated() override {
        this->note("deactivated");
        Base::onDeactivated();
    }
};

using LoggedWindow = LoggedWindowOf<Quor::Interface::Window>;
using LoggedParent = LoggedWindowOf<Quor::Interface::ParentWindow>;

// Counts the change events (0) of the subjects it watches.
class ChangeCount : public Quor::Std::Observer {
public:
    // One counter may watch several subjects; their changes then add up in the same number.
    void notify(Quor::Std::Subject*, int event) override {
        if (event == Quor::Std::Subject::EVENT_CHANGED)
            ++changes;
    }
    int changes = 0;
};

// Event 1 of each subject it watches, as "<id> deleted".
class DeletionLog : public Quor::Std::Observer {
public:
    void notify(Quor::Std::Subject* subject, int event) override {
        // Attach this only to Components that are still whole when they send the event, since the
        // id is read through the cast.
        if (event == Quor::Std::Subject::EVENT_DELETED)
            ids.push_back(dynamic_cast<Quor::Interface::Component*>(subject)->getId());
    }
    std::vector<int> ids;
};

} // namespace QuorTest
