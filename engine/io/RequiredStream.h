// Streams built over another stream refuse to be built over none.
#pragma once
#include "engine/io/IOException.h"

// The stream itself; IOException when it is null.
template <class S>
S* requiredStream(S* stream) {
    if (!stream)
        throw IOException();
    return stream;
}
