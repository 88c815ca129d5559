// The front end's windows for the games in play: the main menu in its in-game form and the
// hall of fame in its end-of-game form.
#pragma once

namespace Vantor::Interface {

// Installs them for every game (Entities::GameWindows); once is enough.
void installInGameWindows();

} // namespace Vantor::Interface
