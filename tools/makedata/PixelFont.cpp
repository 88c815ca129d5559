/*
 * Answers geometric questions about a line of text in a tiny bitmap font, measured in cells from
 * the text's top-left corner. Glyphs are table entries made of strings; lit() looks up one cell,
 * and litAt() turns a point into a character index and a cell before asking it. coverage() samples
 * litAt() over a disc, while distance() measures to the lit cells near the point. The methods keep
 * no state between calls.
 */
#include "tools/makedata/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tools::MakeData {

namespace {

struct Glyph {
    char c;
    const char* rows[PixelFont::ROWS];
};

// Each string must be COLUMNS characters long, because lit() indexes it without checking its
// length. Lower-case letters have no entry, so they come out blank.
const Glyph GLYPHS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

const Glyph* find(char c) {
    for (const Glyph& g : GLYPHS)
        if (g.c == c)
            return &g;
    return nullptr;
}

} // namespace

bool PixelFont::lit(char c, int column, int row) {
    const Glyph* g = find(c);
    // The range check comes before the table access; it also blanks column 5, the gap between
    // characters, which litAt() passes in.
    if (!g || column < 0 || column >= COLUMNS || row < 0 || row >= ROWS)
        return false;
    return g->rows[row][column] == '#';
}

int PixelFont::textColumns(const std::string& text) {
    // Each character takes 6 columns and the last one drops its gap: "AB" gives 2 * 6 - 1 = 11.
    // Empty text is handled apart, or it would give -1.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (COLUMNS + 1) - 1;
}

bool PixelFont::litAt(const std::string& text, double x, double y) {
    // Tested before the casts, which round towards zero: x = -0.5 would otherwise land in column
    // 0.
    if (x < 0 || y < 0)
        return false;
    const int gx = static_cast<int>(x), row = static_cast<int>(y);
    // For x = 7.2, gx is 7, so index and column are both 1: the second column of the second
    // character.
    const int index = gx / (COLUMNS + 1), column = gx % (COLUMNS + 1);
    return index < static_cast<int>(text.size()) && lit(text[index], column, row);
}

double PixelFont::coverage(const std::string& text, double x, double y, double radius) {
    // A fixed pattern of samples: the centre and three rings.
    int inside = 0, total = 0;
    for (int ring = 0; ring <= 3; ++ring) {
        // The count grows with the ring's circumference, so the samples stay about evenly spread:
        // 1 + 8 + 16 + 24 = 49 in all.
        const int count = ring == 0 ? 1 : 8 * ring;
        const double r = radius * ring / 3.0;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * 3.14159265358979 * (i + 0.5 * ring) / count;
            inside += litAt(text, x + r * std::cos(a), y + r * std::sin(a)) ? 1 : 0;
            ++total;
        }
    }
    return static_cast<double>(inside) / total;
}

double PixelFont::distance(const std::string& text, double x, double y) {
    double best = 1e9;
    // Only the cells near the point can be nearest; look a few cells around it.
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // Cells outside this window are at least 3 away, so a result up to 3 is exact; a larger one
    // may be too big, and 1e9 means that no lit cell was found nearby.
    for (int row = std::max(0, cy - 3); row <= std::min(ROWS - 1, cy + 3); ++row)
        for (int gx = std::max(0, cx - 3); gx <= cx + 3; ++gx) {
            const int index = gx / (COLUMNS + 1), column = gx % (COLUMNS + 1);
            // The index test must come before text[index], since gx can run past the end of the
            // text.
            if (index >= static_cast<int>(text.size()) || column == COLUMNS ||
                !lit(text[index], column, row))
                continue;
            // Gap to the cell's edge along the axis, 0 when the point is level with the cell: x =
            // 2.3 and gx = 4 give |2.3 - 4.5| - 0.5 = 1.7.
            const double dx = std::max(0.0, std::fabs(x - (gx + 0.5)) - 0.5);
            const double dy = std::max(0.0, std::fabs(y - (row + 0.5)) - 0.5);
            best = std::min(best, std::hypot(dx, dy));
        }
    return best;
}

} // namespace Tools::MakeData
