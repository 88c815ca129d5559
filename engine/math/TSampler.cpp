/*
 * Builds default sampler names from one counter shared by all callers.
 */
#include "engine/math/TSampler.h"

#include <cstdio>

std::string makeUnnamedSamplerName() {
    static unsigned long next = 1;
    char name[64];
    std::snprintf(name, sizeof name, "Unknown (%lu)", next++);
    return name;
}
