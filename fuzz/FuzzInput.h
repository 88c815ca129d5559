// The targets that read a file by name get the input as that file in the current folder
// (the fuzz run's own).
#pragma once
#include <cstdint>
#include <cstdio>

namespace FuzzInput {

// False when the file can't be written; the input is then skipped.
inline bool writeAs(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file)
        return false;
    const bool whole = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && whole;
}

} // namespace FuzzInput
