/*
 * Owns an optional background renderer and lets it draw in place of the window's own background.
 */
#include "engine/interface/ClientWindow.h"

#include "engine/interface/BackgroundRenderer.h"

namespace Quor::Interface {

ClientWindow::ClientWindow(Desktop* desktop) : Component(desktop), Window(desktop, false) {}

ClientWindow::~ClientWindow() { setBackgroundRenderer(nullptr); }

void ClientWindow::setBackgroundRenderer(BackgroundRenderer* renderer) {
    // Setting the same renderer again must stop here, or the delete below would destroy the one in
    // use.
    if (renderer == renderer_)
        return;
    BackgroundRenderer* old = renderer_;
    renderer_ = renderer;
    delete old;
}

void ClientWindow::renderBackground() {
    if (!renderer_) {
        Window::renderBackground();
        return;
    }
    renderer_->render(this);
}

} // namespace Quor::Interface
