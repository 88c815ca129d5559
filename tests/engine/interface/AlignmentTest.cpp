/*
 * Runs a table of one-dimensional placements through the alignments found by name and compares
 * both ends of the moved range, so a lost length fails as surely as a wrong position.
 */
#include "engine/interface/Alignment.h"

#include <gtest/gtest.h>

#include <string>

using Quor::Interface::Alignment;
using Range = Alignment::Range;

// Each value, found by its name, places the item so.
TEST(Alignment, PlacesTheItemKeepingItsLength) {
    struct Case {
        const char* alignment;
        Range item;
        Range container;
        int min;
        int max;
    };
    // An invalid item is centred as if it had no length, at 50, but its stored length of 20 still
    // separates the ends, which gives 50 to 70.
    const Case cases[] = {
        {"MIN", {true, 30, 50}, {true, 0, 100}, 0, 20},
        {"MIN", {false, 30, 50}, {false, 0, 0}, 0, 20}, // validity not consulted
        {"CENTER", {true, 0, 20}, {true, 0, 100}, 40, 60},
        {"CENTER", {true, 0, 21}, {true, 0, 100}, 39, 60},    // odd: truncated
        {"CENTER", {true, 0, 120}, {true, 0, 100}, -10, 110}, // toward zero
        {"CENTER", {true, 0, 20}, {false, 0, 100}, -10, 10},  // invalid container: 0
        {"CENTER", {false, 0, 20}, {true, 0, 100}, 50, 70},   // invalid item: 0
        {"MAX", {true, 5, 25}, {true, 10, 110}, 80, 100},
        {"MAX", {true, 5, 25}, {false, 10, 110}, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + std::to_string(c.item.min) + ".." +
                     std::to_string(c.item.max));
        // place() changes the range it is given, so each case works on a copy.
        Range item = c.item;
        Alignment::get(c.alignment).place(item, c.container);
        EXPECT_EQ(item.min, c.min);
        EXPECT_EQ(item.max, c.max);
    }
}
