// A built-in 5 × 7 pixel font (capital letters, digits and a little punctuation) for the
// titles of the splash pictures, drawn large with smooth edges.
#pragma once

#include <string>

namespace Tools::MakeData {

class PixelFont {
public:
    static constexpr int COLUMNS = 5, ROWS = 7;

    // Whether cell (column, row) of the character is lit; row 0 is the glyph's top row.
    // Characters the font doesn't have are blank.
    static bool lit(char c, int column, int row);

    // Width of a text in cells: five per character and one between characters.
    static int textColumns(const std::string& text);

    // Whether the point (x to the right, y downwards, in cells from the top-left of the
    // first character) lies in a lit cell of the text.
    static bool litAt(const std::string& text, double x, double y);

    // Share of a disc of the given radius (in cells) around the point that lies in lit cells.
    // Thresholded at one half it gives the glyphs with rounded corners and filled-in inner
    // corners, and a soft edge for anti-aliasing.
    static double coverage(const std::string& text, double x, double y, double radius);

    // Distance in cells from the point to the nearest lit cell; 0 inside one.
    static double distance(const std::string& text, double x, double y);
};

} // namespace Tools::MakeData
