/*
 * The hooks are created on the first call and shared by reference afterwards.
 */
#include "game/interface/MenuHooks.h"

namespace Vantor::Interface {

MenuHooks& menuHooks() {
    static MenuHooks hooks;
    return hooks;
}

} // namespace Vantor::Interface
