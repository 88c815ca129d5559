// TODO(i28): interim until the interface toolkit's texts, dialogs and power meter land.
#include "game/entities/LightningRules.h"
#include "game/entities/Rules.h"

namespace Vantor::Entities {

void Rules::createInterface() {}
void Rules::startRoundStates(Vantor::Entities::Level&) {}
void LightningRules::createInterface() { Rules::createInterface(); }

} // namespace Vantor::Entities
