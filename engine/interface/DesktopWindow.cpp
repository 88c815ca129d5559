/*
 * Sets up the frameless root window and catches the two quit shortcuts before a key is passed down
 * the tree.
 */
#include "engine/interface/DesktopWindow.h"

#include "engine/base/Engine.h"
#include "engine/input/KeyEnumeration.h"

namespace Quor::Interface {

DesktopWindow::DesktopWindow(Desktop* desktop) : Component(desktop), ParentWindow(desktop) {
    setFrameVisible(false);
    setFillParent(true);
}

bool DesktopWindow::onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) {
    using K = Input::KeyEnumeration;
    if ((&key == &K::Q && mask.isControl()) || (&key == &K::F4 && mask.isAlt())) {
        if (Engine* engine = Engine::getInstance())
            engine->quit();
        // The press counts as used even without an engine, so it goes no further.
        return true;
    }
    return ParentWindow::onKeyPressed(mask, key);
}

} // namespace Quor::Interface
