#include "engine/interface/Alignment.h"

#include <gtest/gtest.h>

using Quor::Interface::Alignment;
using Range = Alignment::Range;

TEST(Alignment, ValuesAreRegisteredInOrder) {
    EXPECT_EQ(Alignment::MIN.getOrdinal(), 0u);
    EXPECT_EQ(Alignment::CENTER.getOrdinal(), 1u);
    EXPECT_EQ(Alignment::MAX.getOrdinal(), 2u);
    EXPECT_EQ(&Alignment::get("CENTER"), &Alignment::CENTER);
}

TEST(Alignment, PlacesTheItemKeepingItsLength) {
    struct Case {
        const Alignment& alignment;
        Range item;
        Range container;
        int min;
        int max;
    };
    const Case cases[] = {
        {Alignment::MIN, {true, 30, 50}, {true, 0, 100}, 0, 20},
        {Alignment::MIN, {false, 30, 50}, {false, 0, 0}, 0, 20}, // validity not consulted
        {Alignment::CENTER, {true, 0, 20}, {true, 0, 100}, 40, 60},
        {Alignment::CENTER, {true, 0, 21}, {true, 0, 100}, 39, 60},    // odd: truncated
        {Alignment::CENTER, {true, 0, 120}, {true, 0, 100}, -10, 110}, // toward zero
        {Alignment::CENTER, {true, 0, 20}, {false, 0, 100}, -10, 10},  // invalid container: 0
        {Alignment::CENTER, {false, 0, 20}, {true, 0, 100}, 50, 70},   // invalid item: 0
        {Alignment::MAX, {true, 5, 25}, {true, 10, 110}, 80, 100},
        {Alignment::MAX, {true, 5, 25}, {false, 10, 110}, -20, 0},
    };
    for (const Case& c : cases) {
        Range item = c.item;
        c.alignment.place(item, c.container);
        EXPECT_EQ(item.min, c.min)
            << c.alignment.getName() << " " << c.item.min << ".." << c.item.max;
        EXPECT_EQ(item.max, c.max)
            << c.alignment.getName() << " " << c.item.min << ".." << c.item.max;
    }
}
