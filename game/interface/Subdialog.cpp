/*
 * Keeps the dialog in a unique_ptr until spawnSubdialog has returned, so that an exception on the
 * way deletes it.
 */
#include "game/interface/Subdialog.h"

#include "engine/interface/NestingDialog.h"

#include <memory>

namespace Vantor::Interface {

void openSubdialog(Quor::Interface::NestingDialog& parent, Quor::Interface::Window* dialog) {
    std::unique_ptr<Quor::Interface::Window> held(dialog);
    parent.spawnSubdialog(dialog);
    held.release();
}

} // namespace Vantor::Interface
