// The two start-up pictures: the maker's card (a gold emblem and "MORVANE" on deep blue, an
// 8-bit palette picture) and the game's title picture ("VANTOR" over an evening horseshoe
// pit, 24-bit). Both stay within the 640 × 480 a small window leaves for them.
#pragma once

#include "tools/formats/Image.h"

namespace Tools::MakeData {

Formats::IndexedImage makeMakerSplash(); // 450 × 300
Formats::RgbImage makeTitleSplash();     // 510 × 382

} // namespace Tools::MakeData
