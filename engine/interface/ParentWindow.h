// A client window that owns child windows; index 0 is the front window, the last the back.
#pragma once
#include "engine/interface/ClientWindow.h"

#include <vector>

namespace Quor::Interface {

class ParentWindow : public ClientWindow {
public:
    enum : int { FRONT = 0, BACK = 1 };

    explicit ParentWindow(Desktop* desktop) : Component(desktop), ClientWindow(desktop) {}
    ~ParentWindow() override;

    // Takes the window over (from its previous parent, if any), at the front or the back.
    void addChild(Window* window, int position);
    // Hands the window back to the caller; false when it is not a child here.
    bool removeChild(Window* window);
    const std::vector<Window*>& getChildWindows() const { return children_; }

    void notify(Quor::Std::Subject* subject, int event) override;

private:
    std::vector<Window*> children_;
};

} // namespace Quor::Interface
