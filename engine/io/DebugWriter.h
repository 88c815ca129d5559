// Writes to the debugger output: the process's standard error. Each write is one
// piece of output; a log line of several pieces arrives as several writes.
#pragma once
#include "engine/io/Writer.h"

class DebugWriter : public Writer {
public:
    // Texts go out up to their first NUL.
    void write(const std::string& text) override;
    void writeChars(const char* chars, size_t count) override;
    void writeString(const char* text) override;
    void writeChar(char c) override;
};
