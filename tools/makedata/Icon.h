// The window's icon: a red horseshoe standing on its toe on a round night-blue badge, 48 ×
// 48, 24-bit. The pixels outside the badge are pure magenta (255, 0, 255), which the game
// takes as transparent.
#pragma once

#include "tools/formats/Image.h"

namespace Tools::MakeData {

// Where the game looks for the picture of its icon resource 101.
inline constexpr const char* ICON_FILE = "Resources/Icon101.bmp";
inline constexpr int ICON_SIZE = 48;

Formats::RgbImage makeIcon();

} // namespace Tools::MakeData
