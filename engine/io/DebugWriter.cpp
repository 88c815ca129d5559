/*
 * Brings each form of write overridden here to one NUL-terminated text and sends it in a single
 * call.
 */
#include "engine/io/DebugWriter.h"

#include "engine/platform/host/DebugOutput.h"

#include <cstring>
#include <memory>

namespace {
void debugOutput(const char* text) {
    Quor::Platform::Host::theDebugOutput().write(text, std::strlen(text));
}
} // namespace

void DebugWriter::write(const std::string& text) { debugOutput(text.c_str()); }

void DebugWriter::writeString(const char* text) { debugOutput(text); }

void DebugWriter::writeChar(char c) {
    const char text[2] = {c, '\0'};
    debugOutput(text);
}

void DebugWriter::writeChars(const char* chars, size_t count) {
    // Short pieces, which are nearly all of them, stay off the heap.
    char small[512];
    std::unique_ptr<char[]> large;
    char* text = small;
    // One place is kept for the NUL: 511 characters still fit the small array, 512 go to the heap.
    if (count >= sizeof small) {
        large.reset(new char[count + 1]);
        text = large.get();
    }
    // Never looks past count, so chars needs no NUL of its own.
    size_t n = strnlen(chars, count);
    std::memcpy(text, chars, n);
    text[n] = '\0';
    debugOutput(text);
}
