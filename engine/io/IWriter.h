// A sink for characters: the text output of the engine.
#pragma once
#include <cstddef>
#include <string>

class IWriter {
public:
    virtual ~IWriter() = default;
    virtual void write(const std::string& text) = 0;
    virtual void writeChars(const char* chars, size_t count) = 0;
    virtual void writeBytes(const void* data, size_t count) = 0;
    // A NUL-terminated text.
    virtual void writeString(const char* text) = 0;
    virtual void writeChar(char c) = 0;
};
