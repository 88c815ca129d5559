// The program's one random generator: a 15-bit linear congruential generator, the same on
// every machine (the C library's rand differs between platforms in range and sequence).
// The engine seeds it once at start-up; all of the game's randomness comes from it.
// Call it as Quor::rand(): it never clashes with the C library's rand.
#pragma once
#include <cstdint>

namespace Quor {

// The largest value rand() gives.
constexpr int RANDOM_MAX = 32767;

// Restarts the sequence; the generator starts as if seeded with 1.
void srand(uint32_t seed);
// The next value, 0 to RANDOM_MAX.
int rand();

} // namespace Quor
