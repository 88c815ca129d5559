/*
 * Builds the outline in order: the default rectangle stays until clearBorder(0) drops it, and
 * added points go after whatever is kept.
 */
#include "game/entities/level/Pit.h"

namespace Vantor {

Pit::Pit()
    : border_{Quor::Vector3f(-1.0f, 3.0f, 0.0f), Quor::Vector3f(-1.0f, -3.0f, 0.0f),
              Quor::Vector3f(1.0f, -3.0f, 0.0f), Quor::Vector3f(1.0f, 3.0f, 0.0f)} {}

void Pit::clearBorder(std::size_t count) {
    if (count < border_.size())
        border_.resize(count);
}

void Pit::addBorderVertex(float x, float y) { border_.emplace_back(x, y, 0.0f); }

} // namespace Vantor
