// Places controls on a grid: the cell of a row and a column, both counted from 1, is the
// origin plus the offset plus one step per row or column before it.
#pragma once
#include "engine/math/TVectorN.h"

namespace Quor::Interface {

class GridLayout {
public:
    GridLayout(int xOrigin, int xOffset, int yOrigin, int yOffset, const Vector2i& step)
        : xOrigin_(xOrigin), xOffset_(xOffset), yOrigin_(yOrigin), yOffset_(yOffset),
          columnStep_(step[0]), rowStep_(step[1]) {}

    // A row or column below 1 counts as 1.
    Vector2i getCellPosition(int row, int column) const {
        row = row < 1 ? 1 : row;
        column = column < 1 ? 1 : column;
        return Vector2i(xOrigin_ + xOffset_ + columnStep_ * (column - 1),
                        yOrigin_ + yOffset_ + rowStep_ * (row - 1));
    }

private:
    int xOrigin_;
    int xOffset_;
    int yOrigin_;
    int yOffset_;
    int columnStep_;
    int rowStep_;
};

} // namespace Quor::Interface
