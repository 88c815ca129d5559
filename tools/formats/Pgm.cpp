/*
 * Builds the whole map as one string, the header lines first, then the samples in raster order
 * with a line break wherever the next one wouldn't fit. Bad arguments and samples above the
 * maximum throw, so no partial text is returned.
 */
#include "tools/formats/Pgm.h"

#include <stdexcept>

namespace Tools::Formats {

std::string encodePgm(const GreyImage& image, unsigned maxValue, const std::string& comment) {
    if (maxValue < 1 || maxValue > 65535)
        throw std::invalid_argument("PGM maximum value must be 1 to 65535");
    // A line break would end the comment early and leave its rest where readers expect the width.
    if (comment.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("PGM comment must be one line");
    std::string out = "P2\n";
    if (!comment.empty())
        out += "# " + comment + "\n";
    out += std::to_string(image.width()) + " " + std::to_string(image.height()) + "\n";
    out += std::to_string(maxValue) + "\n";
    // Samples are packed onto lines of at most 70 characters, as the format asks.
    constexpr std::size_t lineLimit = 70;
    std::size_t lineLength = 0;
    for (std::uint16_t v : image.pixels()) {
        if (v > maxValue)
            throw std::invalid_argument("PGM sample above the maximum value");
        const std::string text = std::to_string(v);
        // The 1 stands for the blank. Eleven five-digit samples fill 65 characters; a twelfth
        // would make 71, so it opens a new line.
        if (lineLength > 0 && lineLength + 1 + text.size() > lineLimit) {
            out += '\n';
            lineLength = 0;
        }
        if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += text;
        lineLength += text.size();
    }
    if (lineLength > 0)
        out += '\n';
    return out;
}

} // namespace Tools::Formats
