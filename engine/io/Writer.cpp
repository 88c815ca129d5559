/*
 * Turns the other forms of write into a pointer and a count for writeChars; writeChar gets there
 * through writeBytes.
 */
#include "engine/io/Writer.h"

#include <cstring>

void Writer::write(const std::string& text) { writeChars(text.data(), text.size()); }

void Writer::writeBytes(const void* data, size_t count) {
    writeChars(static_cast<const char*>(data), count);
}

// text must be non-null and end in NUL, since strlen scans it.
void Writer::writeString(const char* text) { writeChars(text, std::strlen(text)); }

void Writer::writeChar(char c) { writeBytes(&c, 1); }
