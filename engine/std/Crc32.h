// The engine's CRC-32: the reflected IEEE polynomial (0xEDB88320) started at 0xFFFFFFFF
// and not inverted at the end, so it is the complement of the usual CRC-32. It hashes
// vertex layouts and material descriptions; "abc" gives 0xCADBBE3D, no bytes 0xFFFFFFFF.
#pragma once
#include <cstddef>
#include <cstdint>

uint32_t computeCrc32(const void* bytes, std::size_t count);
