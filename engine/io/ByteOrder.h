// Packing typed values into bytes of a fixed order, whatever the host's order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ByteOrder {

// Converts values through an unsigned integer of the same size: memcpy moves the bits between the
// value and the integer, and shifts put the bytes in order, so the two little-endian functions
// give the same result on any host.
template <size_t N>
using UIntOfSize = std::conditional_t<
    N == 1, uint8_t,
    std::conditional_t<N == 2, uint16_t, std::conditional_t<N == 4, uint32_t, uint64_t>>>;

template <typename T>
T fromLittleEndian(const uint8_t* b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8, "plain value expected");
    UIntOfSize<sizeof(T)> v = 0;
    // Goes from the last byte, the highest, down to the first: bytes 34 12 give 0x12, then 0x1234.
    for (size_t i = sizeof(T); i-- > 0;)
        v = static_cast<UIntOfSize<sizeof(T)>>((static_cast<uint64_t>(v) << 8) | b[i]);
    T out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

template <typename T>
void toLittleEndian(T value, uint8_t* b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8, "plain value expected");
    UIntOfSize<sizeof(T)> v;
    std::memcpy(&v, &value, sizeof v);
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}

// The value whose bytes are those of value in reverse order.
template <typename T>
T reversed(T value) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof b);
    // Half the size is enough, as each step swaps a pair: 11 22 33 44 takes two swaps to become 44
    // 33 22 11, and a single byte takes none.
    for (size_t i = 0; i < sizeof b / 2; ++i) {
        uint8_t t = b[i];
        b[i] = b[sizeof b - 1 - i];
        b[sizeof b - 1 - i] = t;
    }
    T out;
    std::memcpy(&out, b, sizeof out);
    return out;
}

} // namespace ByteOrder
