/*
 * Pins the exact start of the integer sequence for seed 1 and the range of its values, then checks
 * that the float generator draws from the same stream scaled by 1 / 32768. The state is global, so
 * each test seeds it first.
 */
#include "engine/math/Random.h"
#include "engine/math/UniformRandomFloat.h"

#include <gtest/gtest.h>

TEST(Random, SeededSequenceIsTheFifteenBitGenerator) {
    Quor::srand(1);
    for (int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(Quor::rand(), expected);
    // Seeding again must restart the sequence from its first value.
    Quor::srand(1);
    EXPECT_EQ(Quor::rand(), 41);
    Quor::srand(0xFFFFFFFFu); // a negative seed from the settings arrives as this
    for (int i = 0; i < 1000; ++i) {
        int v = Quor::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Quor::RANDOM_MAX);
    }
}

TEST(Random, UniformFloatsStayBelowOne) {
    Quor::srand(1);
    Quor::UniformRandomFloat uniform;
    EXPECT_FLOAT_EQ(uniform.next(), 41.0f / 32768.0f);
    EXPECT_FLOAT_EQ(uniform.next(), 18467.0f / 32768.0f);
    // The largest draw, 32767, still gives a float below 1.
    EXPECT_LT(static_cast<float>(32767 * (1.0 / 32768.0)), 1.0f);
    for (int i = 0; i < 70000; ++i) {
        float f = uniform.next();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}
