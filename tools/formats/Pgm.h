// ASCII grey maps ("P2"): the magic, an optional comment line, width and height, the maximum
// value, then every sample in decimal, row 0 first, separated by blanks on lines of at most
// 70 characters, lines ended by LF. The game reads the samples unscaled: with a maximum value
// below 256 they are 8-bit, from 256 to 65535 16-bit, whatever the maximum.
#pragma once

#include <string>

#include "tools/formats/Image.h"

namespace Tools::Formats {

// Throws when a sample exceeds maxValue or maxValue is not 1 to 65535. A comment must be one
// line; it is written after "# ".
std::string encodePgm(const GreyImage& image, unsigned maxValue,
                      const std::string& comment = std::string());

} // namespace Tools::Formats
