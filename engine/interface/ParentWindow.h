// A client window that also owns child windows, front to back (index 0 is the front one,
// the active one). A press brings a child to the front; the mouse goes to the front-most
// visible child under the cursor and the keys to the front child, before the window's own
// controls; the children are drawn over the controls from the back one to the front one;
// a child that becomes invisible goes to the back.
#pragma once
#include "engine/interface/ClientWindow.h"

#include <vector>

namespace Quor::Interface {

class ParentWindow : public ClientWindow {
public:
    enum : int { FRONT = 0, BACK = 1 };

    explicit ParentWindow(Desktop* desktop);
    // Destroys the child windows, the back one first, then the controls.
    ~ParentWindow() override;

    // ---- Virtual operations of its own.

    virtual bool containsWindow(const Window* window) const;
    // The first child window, front first, with the id.
    virtual Window* findWindow(int id) const;
    // The front-most child window whose bounds hold the point, in client coordinates.
    virtual Window* getWindowAt(const Vector2i& point) const;

    // ---- Overrides.

    bool contains(const Component* component) const override;
    Component* getComponentAt(const Vector2i& point) const override;
    Component* findComponent(int id) const override;
    void routeMouseMove(const Vector2i& position, const Vector2i& movement) override;
    bool routeMouseButton(const Input::MouseButtonEvent& event) override;
    bool onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key) override;
    bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) override;
    bool onCharacter(ModifierMask mask, char character) override;
    // Then every child window lays itself out again.
    void onBoundsChanged() override;
    // Nothing when a visible child window covers the whole client area.
    void renderBackground() override;
    // The controls, then the child windows from the back one to the front one.
    void renderContent() override;

    // ---- The rest.

    // Takes the window over (from its previous parent, if any), at FRONT or at BACK.
    void addChild(Window* window, int position);
    // Hands the window back to the caller; false when it is no child here.
    bool removeChild(Window* window);
    // Moves the window to the front (with withParents, this window too, up to the top);
    // false when it already was in front.
    bool bringToFront(Window* window, bool withParents);
    bool raiseChild(Window* window) { return bringToFront(window, true); }
    // Called by a child that became invisible: it goes to the back, and when it was in front
    // the next one comes forward; false when it already was at the back.
    bool onChildHidden(Window* window);
    // The index of the child, or -1.
    int indexOfChild(const Window* window) const;
    const std::vector<Window*>& getChildWindows() const { return children_; }

private:
    std::vector<Window*> children_;
};

} // namespace Quor::Interface
