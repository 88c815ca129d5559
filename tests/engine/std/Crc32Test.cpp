/*
 * Pins computeCrc32 to the bitwise complement of the usual CRC-32, empty input included, and
 * checks that a trailing byte above 127 changes the result.
 */
#include "engine/std/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc32, IsTheComplementOfTheUsualCrc) {
    EXPECT_EQ(computeCrc32("abc", 3), 0xCADBBE3Du);
    EXPECT_EQ(computeCrc32("", 0), 0xFFFFFFFFu);
    const char* check = "123456789"; // usual CRC-32 0xCBF43926
    EXPECT_EQ(computeCrc32(check, std::strlen(check)), ~0xCBF43926u);
    const unsigned char high[] = {0x00, 0xFF, 0x80};
    EXPECT_NE(computeCrc32(high, 3), computeCrc32(high, 2));
}
