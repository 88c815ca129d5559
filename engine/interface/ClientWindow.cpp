#include "engine/interface/ClientWindow.h"

namespace Quor::Interface {

ClientWindow::~ClientWindow() { setBackgroundRenderer(nullptr, false); }

void ClientWindow::setBackgroundRenderer(BackgroundRenderer* renderer, bool owned) {
    BackgroundRenderer* old = renderer_;
    bool ownedOld = owned_;
    renderer_ = renderer;
    owned_ = owned;
    if (ownedOld && old != renderer)
        delete old;
}

} // namespace Quor::Interface
