// A scenery's terrain images: the height map (one sample per grid point, row 0 at the field's
// lowest y, 16-bit samples read as value / 65535 of the height scale) and the colour map
// (stretched over the whole field, row 0 at the lowest y).
#pragma once

#include "tools/formats/Image.h"
#include "tools/makedata/Scenery.h"

namespace Tools::MakeData {

Formats::GreyImage makeHeightMap(const Scenery& scenery);
Formats::RgbImage makeColourMap(const Scenery& scenery);

// The shared detail texture: fine light-grey grain that the terrain repeats once per cell.
Formats::IndexedImage makeDetailMap();

} // namespace Tools::MakeData
