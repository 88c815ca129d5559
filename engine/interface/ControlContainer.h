// An element that owns controls, in the order they were added: it draws them in its own
// client coordinates (origin at its bounds' min corner), routes the mouse to the child
// under the cursor and the keys to the child last clicked, and keeps track of the child
// under the mouse for enter and leave and for the desktop's tool tip. It watches each
// control, so that a control that ends is forgotten at once.
#pragma once
#include "engine/interface/Component.h"
#include "engine/std/Observer.h"

#include <vector>

namespace Quor::Interface {

class Control;

class ControlContainer : public Std::Observer, public virtual Component {
public:
    // The frame is on: every container, window and dialog shows one unless told otherwise.
    explicit ControlContainer(Desktop* desktop);
    // Destroys the children, the last one first.
    ~ControlContainer() override;

    // ---- Virtual operations of its own.

    // Event 1: the subject is no longer the hover or the focus child.
    void notify(Std::Subject* subject, int event) override;
    virtual bool contains(const Component* component) const;
    // The first child whose bounds hold the point, tested in the children's coordinates.
    virtual Component* getComponentAt(const Vector2i& point) const;
    virtual Component* findComponent(int id) const;
    // Leave for the old hover child, enter for the new one, and the new tool-tip subject for
    // the desktop (this container when none); false when nothing changed.
    virtual bool setHoverComponent(Component* component);
    // Position in client coordinates.
    virtual void routeMouseMove(const Vector2i& position, const Vector2i& movement);
    virtual bool routeMouseButton(const Input::MouseButtonEvent& event);

    // ---- Overrides.

    void clientToDesktop(Vector2i& point) const override;
    void desktopToClient(Vector2i& point) const override;
    void onMouseLeave() override;
    void onMouseMove(const Vector2i& position, const Vector2i& movement) override;
    bool onMouseButton(const Input::MouseButtonEvent& event) override;
    bool onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) override;
    bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) override;
    bool onCharacter(ModifierMask mask, char character) override;
    // Then every child lays itself out again, so aligned children follow the new size.
    void onBoundsChanged() override;
    // Under a translation to the container's min corner.
    void onRender() override;
    // The children in list order: later ones are drawn over earlier ones.
    void renderContent() override;
    // (0, 0) to the size.
    TBoundingBox<2, int> getLocalBounds() const override;

    // ---- The rest.

    // Takes the control over (from its previous container, if any).
    void addControl(Control* control);
    // Hands the control back to the caller; false when it is no child here.
    bool removeControl(Control* control);
    Control* findControl(int id) const;
    bool containsControl(const Control* control) const;
    int getControlCount() const { return static_cast<int>(controls_.size()); }
    const std::vector<Control*>& getControls() const { return controls_; }

    Component* getHoverComponent() const { return hover_; }
    Control* getFocusControl() const { return focus_; }

protected:
    // Clears the hover child without telling anyone.
    void forgetHoverComponent(const Component* component);

private:
    std::vector<Control*> controls_;
    Component* hover_ = nullptr;
    Control* focus_ = nullptr;
};

} // namespace Quor::Interface
