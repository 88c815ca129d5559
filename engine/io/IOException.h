// The failure type of every stream operation, and the marker that ends a stream.
#pragma once

// Thrown by every stream failure; it carries nothing, the caller knows what it was doing.
class IOException {};

// What read gives at the end of a stream; a byte is 0 to 255, so the two never meet.
// A file stream's readBlock also gives it, in place of 0, when it is at its end.
constexpr int END_OF_STREAM = 0x7FFFFFFF;
