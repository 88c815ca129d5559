/*
 * Keeps one pointer for the whole program, null until install sets it; installing again replaces
 * it without deleting anything.
 */
#include "game/entities/GameWindows.h"

namespace Vantor::Entities {

namespace {

GameWindows* installed = nullptr;

} // namespace

GameWindows* GameWindows::get() { return installed; }

void GameWindows::install(GameWindows* windows) { installed = windows; }

} // namespace Vantor::Entities
