// Logs how long a scope took, at level 4, when it ends:
//     { BlockTimer timer("PGM Import"); ... }   logs "Block PGM Import took 15msec."
#pragma once
#include <cstdint>

class BlockTimer {
public:
    // The name is copied, cut to 511 characters.
    explicit BlockTimer(const char* name);
    ~BlockTimer();
    BlockTimer(const BlockTimer&) = delete;
    BlockTimer& operator=(const BlockTimer&) = delete;

private:
    char name_[512];
    uint32_t start_;
};
