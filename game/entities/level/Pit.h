// The pit of a level: its outline on the ground, a closed polygon in the pit's own frame
// that the end of the level file paints into the terrain's colour map. It draws nothing of
// its own; it may hold child actors (the stake stands in it).
#pragma once
#include "engine/entities/DefaultActorParent.h"
#include "engine/math/TVectorN.h"

#include <cstddef>
#include <vector>

namespace Vantor {

class Pit : public Quor::Entities::DefaultActorParent {
public:
    // The 2 x 6 rectangle, counter-clockwise seen from above.
    Pit();

    // Keeps the first count points.
    void clearBorder(std::size_t count);
    // Appends (x, y, 0).
    void addBorderVertex(float x, float y);
    const std::vector<Quor::Vector3f>& getBorder() const { return border_; }

private:
    std::vector<Quor::Vector3f> border_;
};

} // namespace Vantor
