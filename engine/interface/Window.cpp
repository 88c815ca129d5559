#include "engine/interface/Window.h"

#include "engine/interface/ParentWindow.h"

namespace Quor::Interface {

Window::~Window() {
    if (parentWindow_)
        parentWindow_->removeChild(this);
}

} // namespace Quor::Interface
